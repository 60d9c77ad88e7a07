// The form driven as a user types: the mouse puts the focus into an edit, keys replace its
// text, and the Tab key or a click on another control leaves it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "Latin1.h"
#include "PictureFixture.h"

class UserInputTest : public PictureFormTest {
public:
    enum class Leave { Tab, Click };

protected:
    // Brings every page that holds the control to the front, outermost first: by code writes,
    // which run no handler, or, with revealByTabClicks, by the user's clicks on the tabs.
    void Reveal(const controls::Control& control) {
        for (controls::PageControl* pages :
             {form->pgctrlMain.get(), form->pgctrCoordinates.get(), form->pgctrlOptions.get()})
            for (int i = 0; i < pages->PageCount(); ++i)
                if (pages->Page(i)->Widget()->isAncestorOf(control.Widget()) && pages->ActivePageIndex() != i) {
                    if (!revealByTabClicks) {
                        pages->SetActivePageIndex(i);
                        continue;
                    }
                    ClickTab(*pages, i);
                    ASSERT_EQ(pages->ActivePageIndex(), i);
                }
    }

    // Clicks into the edit and replaces its whole text by keystrokes, without leaving it.
    void Type(controls::Edit& edit, const std::string& text) {
        Reveal(edit);
        QLineEdit* line = edit.QtEdit();
        QTest::mouseClick(line, Qt::LeftButton);
        ASSERT_TRUE(edit.Focused());
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, controls::ToQt(text));
        ASSERT_EQ(edit.Text(), text);
    }

    // Leaves the focused edit by the Tab key or by a click on a check box without a handler.
    void LeaveBy(controls::Edit& edit, Leave how) {
        if (how == Leave::Tab) {
            QTest::keyClick(edit.QtEdit(), Qt::Key_Tab);
        } else {
            QCheckBox* other = form->chkLeaveOptions->QtCheckBox();
            Reveal(*form->chkLeaveOptions);
            QTest::mouseClick(other, Qt::LeftButton);
        }
        ASSERT_FALSE(edit.Focused());
    }

    void TypeAndLeave(controls::Edit& edit, const std::string& text, Leave how = Leave::Tab) {
        Type(edit, text);
        LeaveBy(edit, how);
    }

    // The user's choice by keys on the focused combo box.
    void Choose(controls::ComboBox& combo, int index) {
        Reveal(combo);
        QComboBox* widget = combo.QtComboBox();
        widget->setFocus(Qt::MouseFocusReason);
        while (combo.ItemIndex() < index) QTest::keyClick(widget, Qt::Key_Down);
        while (combo.ItemIndex() > index) QTest::keyClick(widget, Qt::Key_Up);
    }

    // The user's click on a tab of a page control.
    void ClickTab(controls::PageControl& pages, int index) {
        QTabBar* bar = pages.QtTabWidget()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

    bool revealByTabClicks = false;
};

// The same on a shown form holding a small white picture.
class TypingTest : public UserInputTest {
protected:
    static constexpr int kW = 40;
    static constexpr int kH = 30;

    void SetUp() override {
        UserInputTest::SetUp();
        ShowPicture(kW, kH);
    }
};
