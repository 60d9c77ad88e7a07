/*
 * Draws a panel as a QFrame that paints its caption centred in its contents rectangle and reports
 * each resize through a callback. Panel keeps the last client size it saw and fires OnResize only
 * when the contents rectangle differs from it. It checks after each resize event and after a
 * change of bevel, because the frame line takes pixels from the contents. The destructor clears
 * the callback, so a widget that outlives its Panel no longer calls into it.
 */
#include "Panel.h"

#include <QFrame>
#include <QPainter>
#include <functional>

#include "Dispatch.h"
#include "Latin1.h"

namespace controls {
namespace {

// A frame that draws its caption centred, under its children.
class PanelWidget : public QFrame {
public:
    // Without auto fill, the Window colour set by SetColor would not be painted as the background.
    explicit PanelWidget(QWidget* parent) : QFrame(parent) { setAutoFillBackground(true); }
    QString caption;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        if (resized) resized();
    }
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // Painted after the frame and before the child widgets, so the children cover the caption.
        painter.drawText(contentsRect(), Qt::AlignCenter, caption);
    }
};

PanelWidget* AsPanel(QWidget* w) { return static_cast<PanelWidget*>(w); }

}  // namespace

Panel::Panel(QWidget* parent, const std::string& caption) : Control(new PanelWidget(parent)) {
    PanelWidget* panel = AsPanel(Widget());
    panel->caption = ToQt(caption);
    clientSize_ = panel->contentsRect().size();
    panel->resized = [this] { ClientSizeMayHaveChanged(); };
}

Panel::~Panel() {
    if (Widget()) AsPanel(Widget())->resized = nullptr;
}

void Panel::ClientSizeMayHaveChanged() {
    if (!Widget()) return;
    const QSize size = AsPanel(Widget())->contentsRect().size();
    if (size == clientSize_) return;
    clientSize_ = size;
    Fire(OnResize);
}

std::string Panel::Caption() const { return Widget() ? FromQt(AsPanel(Widget())->caption) : ""; }

void Panel::SetCaption(const std::string& caption) {
    if (!Widget()) return;
    AsPanel(Widget())->caption = ToQt(caption);
    Widget()->update();
}

void Panel::SetColor(unsigned rgb) {
    if (!Widget()) return;
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(rgb & 0xFFFFFFu));
    Widget()->setPalette(palette);
}

void Panel::SetLowered(bool lowered) {
    if (!Widget()) return;
    AsPanel(Widget())->setFrameStyle(lowered ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    AsPanel(Widget())->setLineWidth(1);
    ClientSizeMayHaveChanged();  // the bevel takes its pixels from the client area
}

int Panel::ClientWidth() const { return Widget() ? AsPanel(Widget())->contentsRect().width() : 0; }
int Panel::ClientHeight() const {
    return Widget() ? AsPanel(Widget())->contentsRect().height() : 0;
}

}  // namespace controls
