/*
 * Tests the ComboBox and PageControl wrappers on a WindowTest window. A change made from code must
 * not run OnChange, while a change made through keyboard or mouse input runs it once.
 * Ctrl+PageDown on the tab widget must not switch pages and must still reach the window.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

#include "ComboBox.h"
#include "Fixture.h"
#include "PageControl.h"

using namespace controls;

using ComboBoxTest = WindowTest;

// SetItemIndex outside the list gives index -1 and empty text, and neither SetItems nor
// SetItemIndex counts as a change. Key_Up from index 1 changes once, and again at index 0 it
// changes nothing.
TEST_F(ComboBoxTest, CodeWritesRunNothingTheUsersChoiceRunsOnChange) {
    Show();
    int changes = 0;
    ComboBox box(window.get(), {"None", "Black and White", "Gray Filter", "RGB Filter"}, 0);
    box.OnChange = [&] { ++changes; };
    box.Widget()->show();
    EXPECT_EQ(box.ItemIndex(), 0);
    box.SetItemIndex(2);
    EXPECT_EQ(box.Text(), "Gray Filter");
    box.SetItemIndex(7);
    EXPECT_EQ(box.ItemIndex(), -1) << "outside the list: no selection";
    EXPECT_EQ(box.Text(), "");
    box.SetItems({"Normal", "Open Image Sheet"});
    box.SetItemIndex(1);
    EXPECT_EQ(changes, 0);
    box.QtComboBox()->setFocus();
    QTest::keyClick(box.QtComboBox(), Qt::Key_Up);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(box.QtComboBox(), Qt::Key_Up);  // already the first: no change
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(box.QtComboBox()->isEditable());
    EXPECT_EQ(box.Items(), (std::vector<std::string>{"Normal", "Open Image Sheet"}));
}

using PageControlTest = WindowTest;

// The OnChange handler reads ActivePageIndex, so after a click on tab 2 it must already see 2.
TEST_F(PageControlTest, CodeWritesRunNothingAUserTabSwitchRunsOnChangeAfterIt) {
    Show();
    PageControl pages(window.get());
    pages.SetBounds(0, 0, 400, 300);
    std::vector<int> seen;
    pages.OnChange = [&] { seen.push_back(pages.ActivePageIndex()); };
    for (const char* caption : {"Image", "Options", "Scan", "Preview", "Data", "Info"})
        pages.AddPage(caption);
    pages.Widget()->show();
    EXPECT_EQ(pages.PageCount(), 6);
    EXPECT_EQ(pages.Page(5)->Caption(), "Info");
    EXPECT_EQ(pages.Page(3)->TabIndex(), 3);
    pages.SetActivePageIndex(4);
    pages.SetActivePageIndex(0);
    EXPECT_TRUE(seen.empty());
    QTabBar* bar = pages.QtTabWidget()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(pages.ActivePage(), pages.Page(2));
}

TEST_F(PageControlTest, CtrlPageDownIsLeftToTheForm) {
    Show();
    PageControl pages(window.get());
    pages.AddPage("a");
    pages.AddPage("b");
    pages.Widget()->show();
    int formKeys = 0;
    // Counts PageDown presses reaching the window and returns false, so the key goes on as usual.
    struct Catcher : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(e)->key() == Qt::Key_PageDown)
                ++*n;
            return false;
        }
    } catcher;
    catcher.n = &formKeys;
    window->installEventFilter(&catcher);
    QTest::keyClick(pages.QtTabWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    EXPECT_EQ(formKeys, 1) << "the key goes on to the window";
    // Removed before the catcher leaves scope, so the window is not left with a filter that no
    // longer exists.
    window->removeEventFilter(&catcher);
}
