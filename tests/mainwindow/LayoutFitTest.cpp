// At the window's designed size every caption is shown whole and no two controls overlap. At
// any other size the controls keep their sizes and places: a window too small for a page cuts
// the page off at its edges instead of laying its controls over each other, while the parts
// that fill a page follow the window.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

#include "FormFixture.h"

// Rectangles in failure messages.
static void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

bool IsCaptioned(QWidget* w) {
    return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
}

// Besides the captioned ones: panels, lines, group boxes, page controls, memos, the grid and
// the chart. The scroll arrows that a tab bar too narrow for its tabs shows belong to the bar.
bool IsControl(QWidget* w) {
    if (qobject_cast<QTabBar*>(w->parentWidget())) return false;
    return IsCaptioned(w) || qobject_cast<QFrame*>(w) || qobject_cast<QGroupBox*>(w) ||
           qobject_cast<QTabWidget*>(w);
}

// The visible widgets of the window that pass the filter.
std::vector<QWidget*> VisibleWidgets(QWidget* window, const std::function<bool(QWidget*)>& kind) {
    std::vector<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->window() == window && kind(w)) found.push_back(w);
    return found;
}

std::vector<QWidget*> CaptionedWidgets(QWidget* window) { return VisibleWidgets(window, IsCaptioned); }

std::string Describe(QWidget* w) {
    if (w->objectName().size()) return w->objectName().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return "label '" + l->text().toStdString() + "'";
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return "button '" + b->text().toStdString() + "'";
    if (auto* g = qobject_cast<QGroupBox*>(w)) return "group '" + g->title().toStdString() + "'";
    return w->metaObject()->className();
}

QRect InWindow(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The part of the widget that its parents leave in sight.
QRect Shown(QWidget* w) {
    QRect shown = InWindow(w);
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) shown &= InWindow(p);
    return shown;
}

// A widget may be narrower than it would like only where it elides nothing: labels and
// buttons must show their whole caption. Glyph buttons and arrows have fixed sizes of their own.
void ExpectCaptionsWhole(const std::vector<QWidget*>& widgets, const std::string& where) {
    for (QWidget* w : widgets) {
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        const bool captioned = (label && !label->text().isEmpty()) ||
                               (button && !button->text().isEmpty());
        if (captioned) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << where << ": " << Describe(w);
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << where << ": " << Describe(w);
        }
    }
}

// Every tab in sight at once: no scroll arrows, the last tab inside its bar.
void ExpectTabsInSight(QWidget* window, const std::string& where) {
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!bar->isVisible() || bar->count() == 0) continue;
        const std::string tabs = where + ": tabs from '" + bar->tabText(0).toStdString() + "'";
        for (QToolButton* arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << tabs << " scroll";
        EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->rect().right()) << tabs;
    }
}

// No two of the widgets overlap where they are in sight, unless one holds the other.
void ExpectNoOverlap(const std::vector<QWidget*>& widgets, const std::string& where) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const QRect a = Shown(widgets[i]);
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (widgets[i]->isAncestorOf(widgets[j]) || widgets[j]->isAncestorOf(widgets[i])) continue;
            EXPECT_FALSE(a.intersects(Shown(widgets[j])))
                << where << ": " << Describe(widgets[i]) << " overlaps " << Describe(widgets[j]);
        }
    }
}

void ExpectFits(TfrmTracimond& form, const std::string& where) {
    QCoreApplication::processEvents();
    const auto widgets = CaptionedWidgets(&form);
    EXPECT_GT(widgets.size(), 5u) << where;  // the check looked at something
    ExpectCaptionsWhole(widgets, where);
    ExpectTabsInSight(&form, where);
    ExpectNoOverlap(widgets, where);
}

// Shows every main page and, on the Options page, every pair of a coordinate sheet and an
// option sheet, and runs the check on each with a name for it.
void ForEveryPage(TfrmTracimond& form, const std::function<void(const std::string&)>& check) {
    for (int page = 0; page < form.pgctrlMain->PageCount(); ++page) {
        form.pgctrlMain->SetActivePageIndex(page);
        if (page != 1) {
            check("main page " + IntToStr(page));
            continue;
        }
        for (int coordinates = 0; coordinates < form.pgctrCoordinates->PageCount(); ++coordinates) {
            form.pgctrCoordinates->SetActivePageIndex(coordinates);
            for (int option = 0; option < form.pgctrlOptions->PageCount(); ++option) {
                form.pgctrlOptions->SetActivePageIndex(option);
                check("options " + IntToStr(coordinates) + "/" + IntToStr(option));
            }
        }
    }
}

}  // namespace

TEST_F(FormTest, EveryPageShowsItsCaptionsWholeAndNothingOverlaps) {
    Show();
    ForEveryPage(*form, [&](const std::string& where) { ExpectFits(*form, where); });
}

namespace {

struct WindowSize {
    const char* name;
    int width;
    int height;
};
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.name; }

class WindowSizeTest : public FormTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    // The area in sight of a main page.
    QRect PageArea(controls::TabSheet* page) const { return Shown(page->Widget()->parentWidget()); }

    // The parts that fill the client area follow the window: never cut off while the window
    // has room for them beside the controls of fixed size.
    void ExpectFillPartsFollowTheWindow(const std::string& where) {
        for (controls::Control* part : {static_cast<controls::Control*>(form->pnlImage.get()),
                                        static_cast<controls::Control*>(form->ChartXY.get()),
                                        static_cast<controls::Control*>(form->pnlPreview.get()),
                                        static_cast<controls::Control*>(form->mInfo.get())}) {
            QWidget* w = part->Widget();
            if (w->isVisible()) {
                EXPECT_EQ(Shown(w), InWindow(w)) << where << ": " << Describe(w);
            }
        }
        // The small preview takes what the option sheets leave of the width.
        QWidget* preview = form->pnlSmallPreview->Widget();
        if (preview->isVisible() && PageArea(form->tbOptions).right() > InWindow(form->Panel2->Widget()).right()) {
            EXPECT_EQ(InWindow(preview).right(), PageArea(form->tbOptions).right()) << where;
            EXPECT_GT(preview->width(), 0) << where;
        }
        // The grid takes the page's height where the table buttons leave it.
        QWidget* grid = form->grid->Widget();
        if (grid->isVisible() &&
            PageArea(form->tbData).height() >= form->grpbxTable->Widget()->minimumSizeHint().height()) {
            EXPECT_EQ(InWindow(grid).bottom(), PageArea(form->tbData).bottom()) << where;
        }
    }
};

}  // namespace

TEST_P(WindowSizeTest, ControlsKeepTheirSizesAndNeverOverlap) {
    const WindowSize size = GetParam();
    Show();
    form->resize(size.width, size.height);
    QCoreApplication::processEvents();
    ASSERT_EQ(form->size(), QSize(size.width, size.height)) << "the window may be made this size";

    ForEveryPage(*form, [&](const std::string& where) {
        QCoreApplication::processEvents();
        const auto controls = VisibleWidgets(form.get(), IsControl);
        EXPECT_GT(controls.size(), 5u) << where;  // the check looked at something
        ExpectNoOverlap(controls, where);
        ExpectCaptionsWhole(controls, where);

        // The sizes the window's design gives.
        const std::pair<controls::Control*, QSize> fixed[] = {
            {form->tlbrMain.get(), QSize(-1, 24)},   {form->tlbrImage.get(), QSize(-1, 24)},
            {form->Panel1.get(), QSize(-1, 161)},    {form->grpbxCoordinates.get(), QSize(336, -1)},
            {form->Panel2.get(), QSize(337, -1)},    {form->pnlScan.get(), QSize(-1, 24)},
            {form->pnlDataLeft.get(), QSize(633, -1)},
        };
        for (const auto& [control, designed] : fixed) {
            QWidget* w = control->Widget();
            if (!w->isVisible()) continue;
            if (designed.width() >= 0) {
                EXPECT_EQ(w->width(), designed.width()) << where << ": " << Describe(w);
            }
            if (designed.height() >= 0) {
                EXPECT_EQ(w->height(), designed.height()) << where << ": " << Describe(w);
            }
        }
        EXPECT_EQ(form->StatusBar->QtStatusBar()->height(), 19) << where;

        ExpectFillPartsFollowTheWindow(where);
    });
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(WindowSize{"StartSize", 864, 640},
                                           WindowSize{"Small", 500, 380},
                                           WindowSize{"Tiny", 300, 200},
                                           WindowSize{"Large", 1280, 1024}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::string(info.param.name);
                         });
