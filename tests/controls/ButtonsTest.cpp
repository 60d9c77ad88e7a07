/*
 * Tests of the control layer, run against real Qt widgets and events inside the WindowTest
 * fixture's window. They check when an OnClick handler runs and what Down() reads inside it, how
 * hints reach the status line and the hint sink, what happens when a handler throws, and how the
 * controls keep their text: byte-exact Latin-1 captions and CR LF line ends in the memo. The last
 * test deletes a control's widget under it and expects a control that does nothing.
 */
#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <stdexcept>

#include "Button.h"
#include "Fixture.h"
#include "GroupBox.h"
#include "Hints.h"
#include "ImageList.h"
#include "Label.h"
#include "Memo.h"
#include "MenuItem.h"
#include "Panel.h"
#include "StatusBar.h"
#include "ToolButton.h"

using namespace controls;

using ToolButtonTest = WindowTest;

// SetDown from code runs no handler, while each user click first flips Down and then runs OnClick,
// so the handler records true and then false.
TEST_F(ToolButtonTest, DownFromCodeRunsNothingAUserClickTogglesThenClicks) {
    Show();
    ImageList glyphs;
    for (int i = 0; i < 10; ++i) {
        QPixmap p(16, 16);
        // Each glyph gets its own red level, so the ten images differ.
        p.fill(QColor(i * 20, 0, 0));
        glyphs.Add(p);
    }
    // The button starts at image 4, so the step below must give 5.
    ToolButton mark(window.get(), &glyphs, 4, ToolButtonStyle::Check);
    mark.Widget()->show();
    std::vector<bool> seen;
    mark.OnClick = [&] { seen.push_back(mark.Down()); };
    mark.SetDown(true);
    mark.SetDown(false);
    EXPECT_TRUE(seen.empty());
    QTest::mouseClick(mark.QtButton(), Qt::LeftButton);
    QTest::mouseClick(mark.QtButton(), Qt::LeftButton);  // released again
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mark.QtButton()->hasFocus());
    mark.SetImageIndex(mark.ImageIndex() + 1);
    EXPECT_EQ(mark.ImageIndex(), 5);
    mark.SetImageIndex(42);  // beyond the list: no glyph, no failure
    EXPECT_TRUE(mark.QtButton()->icon().isNull());
    mark.SetEnabled(false);
    // A disabled control's Click runs nothing, so the count stays at the two user clicks.
    mark.Click();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ToolButtonTest, PushStyleDoesNotToggle) {
    // Built without a style and without an image list; Down must read false even inside the
    // handler.
    ToolButton remove(window.get(), nullptr, 0);
    int clicks = 0;
    remove.OnClick = [&] {
        ++clicks;
        EXPECT_FALSE(remove.Down());
    };
    remove.Click();
    EXPECT_EQ(clicks, 1);
}

// The caption keeps its ampersand as given, and the item gets no shortcut from it.
TEST_F(WindowTest, MenuItemClicksOnChoiceOnlyWhileEnabledWithoutShortcut) {
    QMenu menu;
    MenuItem item(&menu, "&Save Scan...");
    int clicks = 0;
    item.OnClick = [&] { ++clicks; };
    item.Click();
    item.SetEnabled(false);
    item.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(item.Enabled());
    EXPECT_TRUE(item.Action()->shortcut().isEmpty());
    EXPECT_EQ(item.Caption(), "&Save Scan...");
}

// Unlike the tool button above, a Button's Click leaves it with the focus.
TEST_F(WindowTest, ButtonTakesTheFocusAndClicks) {
    Show();
    Button button(window.get(), "&Validate");
    button.Widget()->show();
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.QtButton()->hasFocus());
    button.SetEnabled(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

// Qt's own showMessage and clearMessage put a text over the status line and take it away again;
// afterwards the label still shows the last SetSimpleText.
TEST_F(WindowTest, StatusLineKeepsTheLastTextAgainstQtMessages) {
    StatusBar status(window.get());
    status.SetSimpleText("Scan finished");
    status.SetSimpleText("Data points not found");
    status.QtStatusBar()->showMessage("a status tip");
    status.QtStatusBar()->clearMessage();
    EXPECT_EQ(status.SimpleText(), "Data points not found");
    auto* label = status.QtStatusBar()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Data points not found");
}

TEST_F(WindowTest, HintsFollowThePointerIntoTheStatusLineAndNeverAsTips) {
    StatusBar status(window.get());
    std::vector<std::string> sunk;
    SetHintSink([&](const std::string& h) {
        sunk.push_back(h);
        status.SetSimpleText(h);
    });
    Show();
    ToolButton open(window.get(), nullptr, 0);
    ToolButton save(window.get(), nullptr, 1);
    ToolButton plain(window.get(), nullptr, 2);
    Label other(window.get(), "no hint");
    open.SetHint("Open a bitmap graph file");
    save.SetHint("Save scan data to a file");
    auto enter = [](Control& c) {
        QEvent e(QEvent::Enter);
        QApplication::sendEvent(c.Widget(), &e);
    };
    auto leave = [](Control& c) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(c.Widget(), &e);
    };
    enter(open);
    EXPECT_EQ(status.SimpleText(), "Open a bitmap graph file");
    leave(open);
    enter(save);
    EXPECT_EQ(status.SimpleText(), "Save scan data to a file");
    leave(save);
    enter(plain);
    // The plain button has no hint and sends nothing to the sink; the empty text is the one left
    // by leaving the save button.
    EXPECT_EQ(status.SimpleText(), "");
    status.SetSimpleText("Scan finished");
    leave(plain);
    enter(other);  // between controls without hints: the status text stays
    EXPECT_EQ(status.SimpleText(), "Scan finished");
    EXPECT_EQ(CurrentHint(), "");
    leave(other);
    save.SetEnabled(false);  // a disabled button still tells what it does
    enter(save);
    EXPECT_EQ(status.SimpleText(), "Save scan data to a file");
    leave(save);
    // No tips: the application swallows every tool tip event.
    open.Widget()->setToolTip("tip");
    // A tool tip request at local point (1,1), with the matching global position, sent straight to
    // the widget.
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), open.Widget()->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(open.Widget(), &help);
    EXPECT_FALSE(QToolTip::isVisible());
    SetHintSink(nullptr);
    // Trace: enter and leave open give "Open…" and "", the same for save, and enter and leave save
    // again, disabled, give the last pair; plain and the label add nothing.
    EXPECT_EQ(sunk, (std::vector<std::string>{"Open a bitmap graph file", "",
                                              "Save scan data to a file", "",
                                              "Save scan data to a file", ""}));
}

TEST_F(WindowTest, HintsFollowARealPointer) {
    StatusBar status(window.get());
    SetHintSink([&](const std::string& h) { status.SetSimpleText(h); });
    Show();
    ToolButton open(window.get(), nullptr, 0);
    open.SetBounds(100, 100, 27, 22);
    open.SetHint("Open a bitmap graph file");
    open.Widget()->show();
    // The pointer first goes to (10,10), outside the button at 100,100 sized 27 by 22, so the move
    // to (110,110) is a real entry.
    QTest::mouseMove(window.get(), QPoint(10, 10));
    QTest::mouseMove(window.get(), QPoint(110, 110));
    EXPECT_EQ(status.SimpleText(), "Open a bitmap graph file");
    QTest::mouseMove(window.get(), QPoint(10, 10));
    EXPECT_EQ(status.SimpleText(), "");
    SetHintSink(nullptr);
}

TEST_F(WindowTest, AnExceptionEscapingAHandlerReachesTheErrorDisplayAndTheProgramGoesOn) {
    Button button(window.get(), "x");
    int runs = 0;
    button.OnClick = [&] {
        ++runs;
        // A standard exception shows its what() text; the int thrown next shows as an empty text,
        // as the errors list below expects.
        if (runs == 1) throw std::runtime_error("Logarthmic Axis");
        if (runs == 2) throw 42;
    };
    button.Click();
    button.Click();
    button.Click();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(errors, (std::vector<std::string>{"Logarthmic Axis", ""}));
    // From here the error display itself throws, and the click must still return to the test.
    SetErrorDisplay([](const std::string&) { throw std::runtime_error("display broken"); });
    button.OnClick = [] { throw std::runtime_error("again"); };
    button.Click();  // a failing display does not end the program either
}

TEST_F(WindowTest, AHandlerMayReplaceItselfWhileItRuns) {
    Button button(window.get(), "x");
    std::string seen;
    const std::string text(100, 'h');  // held by the handler's own state
    button.OnClick = [&button, &seen, text] {
        // The handler clears its own slot while it runs.
        button.OnClick = nullptr;
        seen = text;  // still alive: the layer runs a copy
    };
    button.Click();
    EXPECT_EQ(seen, text);
    // OnClick is now empty, so this Click must do nothing and not fail.
    button.Click();  // no handler any more
}

TEST(GeneralErrorText, AddsAFullStopAfterACharacterAbovePoint) {
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        {"Invalid image", "Invalid image."}, {"size 2x2", "size 2x2."},
        {"done.", "done."},                  {"what?", "what?."},
        {"", ""},                            {"a-", "a-"}, {"stop!", "stop!"}, {"a, ", "a, "},
        {"ends in /", "ends in /."},         {"caf\xE9", "caf\xE9."},
    };
    // A full stop goes after a last character above '.': '2', '?', '/' and byte E9 get one, while
    // '.', '-', '!', a space and the empty text stay as they are.
    for (const auto& c : cases) EXPECT_EQ(GeneralErrorText(c.message), c.text) << c.message;
}

TEST_F(WindowTest, CaptionsRoundTripAsLatin1) {
    // The two bytes above 127 must come back unchanged through the Qt widgets.
    const std::string caption = "Filter Preview Window \xB0\xE9";
    Label label(window.get(), caption);
    Panel panel(window.get(), caption);
    GroupBox group(window.get(), caption);
    Button button(window.get(), caption);
    EXPECT_EQ(label.Caption(), caption);
    EXPECT_EQ(panel.Caption(), caption);
    EXPECT_EQ(group.Caption(), caption);
    EXPECT_EQ(button.Caption(), caption);
    label.SetCaption("2.1.1");
    EXPECT_EQ(label.QtLabel()->text(), "2.1.1");
    panel.SetLowered(true);
    panel.SetBounds(0, 0, 100, 50);
    // Lowered and sized 100 by 50, the panel's client area is one pixel smaller on each side: 98
    // by 48.
    EXPECT_EQ(panel.ClientWidth(), 98);
    EXPECT_EQ(panel.ClientHeight(), 48);
}

TEST_F(WindowTest, MemoReadsWithCrLfAndEndsAtNul) {
    Memo memo(window.get());
    const struct {
        std::string written, read;
    } cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\nb\rc", "a\r\nb\r\nc"},
        {std::string("x\0y", 3), "x"},
        {"no\xA0" "break \xFF", "no\xA0" "break \xFF"},
        {"", ""},
    };
    // Each case: a bare LF or CR reads back as CR LF, the text ends at a NUL, and bytes A0 and FF
    // survive.
    for (const auto& c : cases) {
        memo.SetText(c.written);
        EXPECT_EQ(memo.Text(), c.read);
    }
    memo.SetReadOnly(true);
    EXPECT_TRUE(memo.ReadOnly());
    memo.Clear();
    EXPECT_EQ(memo.Text(), "");
}

TEST_F(WindowTest, CommonPropertiesAndBounds) {
    Label label(window.get(), "x");
    // Rect holds left, top, right and bottom, so the width is 40 − 10 = 30 and the height is 25 −
    // 20 = 5.
    label.SetBoundsRect(Rect{10, 20, 40, 25});
    EXPECT_EQ(label.Left(), 10);
    EXPECT_EQ(label.Top(), 20);
    EXPECT_EQ(label.Width(), 30);
    EXPECT_EQ(label.Height(), 5);
    EXPECT_EQ(label.BoundsRect(), (Rect{10, 20, 40, 25}));
    // With right equal to left the width is 0.
    label.SetBoundsRect(Rect{-1, -1, -1, -1});  // parked
    EXPECT_EQ(label.Width(), 0);
    label.SetVisible(false);
    EXPECT_FALSE(label.Visible());
    label.SetVisible(true);
    EXPECT_TRUE(label.Visible()) << "its own flag, while the window is not shown";
    label.SetEnabled(false);
    EXPECT_FALSE(label.Enabled());
}

TEST(ControlLifetime, AWidgetDeletedByItsParentLeavesAHarmlessControl) {
    auto parent = std::make_unique<QWidget>();
    Label label(parent.get(), "x");
    // The parent deletes the label's widget. After that Widget() is null, setters have no effect
    // and getters return empty text and zero sizes.
    parent.reset();
    EXPECT_EQ(label.Widget(), nullptr);
    label.SetCaption("y");
    EXPECT_EQ(label.Caption(), "");
    label.SetBounds(1, 2, 3, 4);
    EXPECT_EQ(label.Width(), 0);
}
