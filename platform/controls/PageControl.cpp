#include "PageControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

#include "ClipLayout.h"
#include "Dispatch.h"
#include "Latin1.h"
#include "QtGlue.h"

namespace controls {
namespace {

// The application's style with a chosen tab padding and, for hot tracking, a highlight over
// the tab under the mouse. The tabs keep the style's own drawing (a style sheet would replace
// it, and the current tab would look like the others).
class TabStyle : public QProxyStyle {
public:
    explicit TabStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        setParent(owner);
    }

    bool hotTrack = false;
    int padding = -1;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace && padding >= 0) return 2 * padding;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        const bool hovered = (option->state & State_MouseOver) && (option->state & State_Enabled) &&
                             !(option->state & State_Selected);
        if (element != CE_TabBarTabShape || !hotTrack || !hovered) return;
        QColor light = option->palette.color(QPalette::Highlight);
        light.setAlpha(56);
        painter->fillRect(option->rect.adjusted(2, 2, -2, 0), light);
    }
};

// Qt keeps the resize of a hidden widget until it is shown, so the layouts of a hidden page
// would not place their children. Deliver it now, parents first as showing would.
void DeliverPendingResizes(QWidget* widget) {
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
    }
    std::vector<QPointer<QWidget>> children;  // a handler may delete widgets
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) children.emplace_back(w);
    for (const QPointer<QWidget>& child : children)
        if (child) DeliverPendingResizes(child);
}

// The tab widget sizes only its current page; every hidden page takes the same size, so the
// controls on it follow the window while another page is shown.
void KeepHiddenPagesLaidOut(QTabWidget* tabs) {
    auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack) return;
    new LambdaFilter(stack, [stack](QObject*, QEvent* event) {
        // The stack's layout has sized the current page by the time filters see the event.
        if (event->type() != QEvent::Resize) return false;
        const QRect area = stack->contentsRect();
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            if (page == stack->currentWidget() || page->isVisible()) continue;
            if (page->geometry() != area) page->setGeometry(area);
            DeliverPendingResizes(page);
        }
        return false;
    });
}

}  // namespace

TabSheet::TabSheet(PageControl* owner, int index, QWidget* page)
    : Control(page), owner_(owner), index_(index) {}

std::string TabSheet::Caption() const {
    QTabWidget* tabs = owner_->QtTabWidget();
    return tabs ? FromQt(tabs->tabText(index_)) : std::string();
}

void TabSheet::SetCaption(const std::string& caption) {
    if (QTabWidget* tabs = owner_->QtTabWidget()) tabs->setTabText(index_, ToQt(caption));
}

PageControl::PageControl(QWidget* parent) : Control(new QTabWidget(parent)) {
    QTabWidget* tabs = QtTabWidget();
    KeepHiddenPagesLaidOut(tabs);
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int) {
        if (!writing_) Fire(OnChange);
    });
    // The form pages with PageUp and PageDown itself, whatever the shift state; the tab
    // widget's own Ctrl+PageUp/PageDown would page a second time. The key goes on to the
    // parents unhandled.
    new LambdaFilter(tabs, [](QObject*, QEvent* event) {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) &&
            (key->modifiers() & Qt::ControlModifier) && event->type() == QEvent::KeyPress) {
            event->ignore();
            return true;
        }
        return false;
    });
}

PageControl::~PageControl() {
    writing_ = true;
    if (QTabWidget* tabs = QtTabWidget()) tabs->blockSignals(true);
    pages_.clear();
}

QTabWidget* PageControl::QtTabWidget() const { return static_cast<QTabWidget*>(Widget()); }

TabSheet* PageControl::AddPage(const std::string& caption) {
    QTabWidget* tabs = QtTabWidget();
    // The sheet's controls keep their places when the page is smaller than they need: the
    // page cuts them off at its edges instead of laying them over each other.
    auto* page = new QWidget;
    QWidget* sheet = ClipLayout::AddContent(page);
    writing_ = true;
    const int index = tabs->addTab(page, ToQt(caption));
    writing_ = false;
    pages_.emplace_back(new TabSheet(this, index, sheet));
    return pages_.back().get();
}

int PageControl::PageCount() const { return static_cast<int>(pages_.size()); }

TabSheet* PageControl::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

int PageControl::ActivePageIndex() const { return Widget() ? QtTabWidget()->currentIndex() : -1; }

void PageControl::SetActivePageIndex(int index) {
    if (!Widget() || index < 0 || index >= PageCount()) return;
    writing_ = true;
    QtTabWidget()->setCurrentIndex(index);
    writing_ = false;
}

TabSheet* PageControl::ActivePage() const { return Page(ActivePageIndex()); }

void PageControl::SetHotTrack(bool hotTrack) {
    hotTrack_ = hotTrack;
    ApplyTabStyle();
}

void PageControl::SetTabPadding(int pixels) {
    tabPadding_ = pixels < 0 ? -1 : pixels;
    ApplyTabStyle();
}

void PageControl::ApplyTabStyle() {
    QTabWidget* tabs = QtTabWidget();
    if (!tabs) return;
    QTabBar* bar = tabs->tabBar();
    bar->setAttribute(Qt::WA_Hover, hotTrack_);
    // Made after the tab bar, the style is a child of the tab widget that outlives the bar.
    auto* style = tabs->findChild<TabStyle*>(QString(), Qt::FindDirectChildrenOnly);
    if (!style) style = new TabStyle(tabs);
    style->hotTrack = hotTrack_;
    style->padding = tabPadding_;
    bar->setStyle(style);  // anew, so the bar lays its tabs out with the new padding
}

}  // namespace controls
