// At the window's designed size every caption is shown whole and no two controls overlap.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QTabBar>
#include <QToolButton>

#include "FormFixture.h"

namespace {

// The visible captioned widgets of a page, with their rectangles in window coordinates.
std::vector<QWidget*> CaptionedWidgets(QWidget* page) {
    std::vector<QWidget*> found;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            found.push_back(w);
    }
    return found;
}

std::string Describe(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return "label '" + l->text().toStdString() + "'";
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return "button '" + b->text().toStdString() + "'";
    return w->metaObject()->className();
}

void ExpectFits(TfrmTracimond& form, const std::string& where) {
    QCoreApplication::processEvents();
    const auto widgets = CaptionedWidgets(&form);
    EXPECT_GT(widgets.size(), 5u) << where;  // the check looked at something
    for (QWidget* w : widgets) {
        // A widget may be narrower than it would like only where it elides nothing: labels
        // and buttons must show their whole caption.
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        // Glyph buttons and arrows have fixed sizes of their own.
        const bool captioned = (label && !label->text().isEmpty()) ||
                               (button && !button->text().isEmpty());
        if (captioned) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << where << ": " << Describe(w);
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << where << ": " << Describe(w);
        }
    }
    // Every tab in sight at once: no scroll arrows, the last tab inside its bar.
    for (QTabBar* bar : form.findChildren<QTabBar*>()) {
        if (!bar->isVisible() || bar->count() == 0) continue;
        const std::string tabs = where + ": tabs from '" + bar->tabText(0).toStdString() + "'";
        for (QToolButton* arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << tabs << " scroll";
        EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->rect().right()) << tabs;
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const QRect a(widgets[i]->mapTo(&form, QPoint(0, 0)), widgets[i]->size());
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (widgets[i]->isAncestorOf(widgets[j]) || widgets[j]->isAncestorOf(widgets[i])) continue;
            const QRect b(widgets[j]->mapTo(&form, QPoint(0, 0)), widgets[j]->size());
            EXPECT_FALSE(a.intersects(b))
                << where << ": " << Describe(widgets[i]) << " overlaps " << Describe(widgets[j]);
        }
    }
}

}  // namespace

TEST_F(FormTest, EveryPageShowsItsCaptionsWholeAndNothingOverlaps) {
    Show();
    for (int page = 0; page < form->pgctrlMain->PageCount(); ++page) {
        form->pgctrlMain->SetActivePageIndex(page);
        if (page != 1) {
            ExpectFits(*form, "main page " + IntToStr(page));
            continue;
        }
        for (int coordinates = 0; coordinates < form->pgctrCoordinates->PageCount(); ++coordinates) {
            form->pgctrCoordinates->SetActivePageIndex(coordinates);
            for (int option = 0; option < form->pgctrlOptions->PageCount(); ++option) {
                form->pgctrlOptions->SetActivePageIndex(option);
                ExpectFits(*form, "options " + IntToStr(coordinates) + "/" + IntToStr(option));
            }
        }
    }
}
