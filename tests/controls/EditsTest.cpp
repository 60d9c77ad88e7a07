/*
 * Tests for the CheckBox and Edit controls placed on the WindowTest window. For a CheckBox,
 * OnClick runs once for each real change of state, whether code assigns it or the user clicks it,
 * and the handler already reads the new state. For an Edit, OnChange runs once per real change of
 * text, and only Latin-1 characters get in. The maximum length limits typing and pasting but not
 * text assigned from code. OnExit runs on focus loss for some focus reasons and not others. Tests
 * that send real keys or clicks call Show first, so the window is active.
 */
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QClipboard>
#include <algorithm>

#include "Button.h"
#include "CheckBox.h"
#include "Edit.h"
#include "Fixture.h"

using namespace controls;

using CheckBoxTest = WindowTest;

// Traced from an unchecked box: assigning false records nothing, true records one click that
// already reads true, true again adds nothing, and false adds a click that reads false.
TEST_F(CheckBoxTest, AssigningADifferentStateClicksTheSameStateDoesNot) {
    CheckBox box(window.get(), "Weighted Y points");
    std::vector<bool> seen;  // Checked as the handler sees it
    box.OnClick = [&] { seen.push_back(box.Checked()); };
    const struct {
        bool assign;
        std::vector<bool> after;
    } steps[] = {{false, {}}, {true, {true}}, {true, {true}}, {false, {true, false}}};
    for (const auto& s : steps) {
        box.SetChecked(s.assign);
        EXPECT_EQ(seen, s.after);
    }
}

TEST_F(CheckBoxTest, AUserClickClicksOnceAfterTheChange) {
    Show();
    CheckBox box(window.get(), "Red filter");
    box.Widget()->show();
    int clicks = 0;
    box.OnClick = [&] {
        ++clicks;
        EXPECT_TRUE(box.Checked());
    };
    // The click lands 5 pixels in from the left edge, halfway down the box.
    QTest::mouseClick(box.QtCheckBox(), Qt::LeftButton, {}, QPoint(5, box.Height() / 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box.QtCheckBox()->hasFocus()) << "takes the focus on click";
}

// SetChecked(true) runs the handler, which reads true and assigns false. That second change runs
// the handler once more, and this time the guard does nothing, so there are exactly 2 clicks and
// the box ends unchecked.
TEST_F(CheckBoxTest, AHandlerMayWriteItsOwnBox) {
    CheckBox box(window.get(), "");
    int clicks = 0;
    box.OnClick = [&] {
        ++clicks;
        if (box.Checked()) box.SetChecked(false);  // the refusal of the logarithmic switch
    };
    box.SetChecked(true);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}

using EditTest = WindowTest;

TEST_F(EditTest, EveryChangeOfTheTextRunsOnChange) {
    Show();
    Edit edit(window.get(), ";");
    edit.Widget()->show();
    std::vector<std::string> seen;
    // The handler is set after construction, so the initial ";" is never recorded. Each keystroke
    // below records the text as it stands after that key.
    edit.OnChange = [&] { seen.push_back(edit.Text()); };
    edit.SetText("\t");
    edit.SetText("\t");  // the same text is no change
    edit.SetText("");
    edit.SetFocus();
    QTest::keyClicks(edit.QtEdit(), "ab");
    EXPECT_EQ(seen, (std::vector<std::string>{"\t", "", "a", "ab"}));
}

TEST_F(EditTest, TextIsLatin1BothWaysAndOtherCharactersAreRefused) {
    Show();
    Edit edit(window.get());
    edit.Widget()->show();
    // Builds the bytes 1 to 255 minus line feed and carriage return, 253 characters. Each byte
    // must come back as the same byte.
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != '\r') all.push_back(static_cast<char>(c));
    edit.SetText(all);
    EXPECT_EQ(edit.Text(), all);
    edit.SetText("x");
    edit.SetFocus();
    // Moves the cursor to the end without selecting, so the typed characters append after "x" and
    // replace nothing.
    edit.QtEdit()->end(false);
    auto type = [&](const char* utf8) {
        // A key press with key code 0 and only a text, delivered synchronously, as when a composed
        // character arrives.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(utf8));
        QApplication::sendEvent(edit.QtEdit(), &press);
    };
    type("\xC3\xA9");      // é is Latin-1
    type("\xE2\x82\xAC");  // € is not
    EXPECT_EQ(edit.Text(), "x\xE9");
    // A programmatic insert is checked as one piece: because it holds a non-Latin-1 character,
    // even the "a" is kept out.
    edit.QtEdit()->insert(QString::fromUtf8("a\xE2\x82\xAC"));  // a paste with one of them
    EXPECT_EQ(edit.Text(), "x\xE9");
}

TEST_F(EditTest, MaxLengthLimitsTypingButNotAssignment) {
    Show();
    Edit edit(window.get());
    edit.Widget()->show();
    edit.SetMaxLength(8);
    edit.SetFocus();
    // Ten keys against a limit of 8: the last two are dropped.
    QTest::keyClicks(edit.QtEdit(), "1234567890");
    EXPECT_EQ(edit.Text(), "12345678");
    // A 24-character assignment passes the limit of 8 unchanged.
    edit.SetText("a text longer than eight");
    EXPECT_EQ(edit.Text(), "a text longer than eight");
    edit.QtEdit()->end(false);
    QTest::keyClick(edit.QtEdit(), Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), "a text longer than eigh") << "a long text may still shrink";
}

// A paste into an edit with a maximum length, through the clipboard and Ctrl+V.
struct PasteCase {
    const char* before;  // assigned from code
    // With selectionLength 0 this is where the cursor is put. Otherwise it is where the selection
    // begins.
    int selectionStart;  // the cursor when nothing is selected
    int selectionLength;
    const char* pasted;  // UTF-8
    const char* after;   // Latin-1
    // The expected cursor position after the paste.
    int cursor;
    // How many times OnChange should run for the paste. 0 means the paste changed nothing.
    int changes;
};

class EditPaste : public WindowTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditPaste, IsCutToTheMaximumLengthAsTypingIs) {
    const PasteCase& c = GetParam();
    Show();
    Edit edit(window.get(), c.before);
    edit.Widget()->show();
    edit.SetMaxLength(8);
    edit.SetFocus();
    // A zero-length selection does not place the cursor on its own, so the next line sets it
    // explicitly.
    edit.QtEdit()->setSelection(c.selectionStart, c.selectionLength);
    if (c.selectionLength == 0) edit.QtEdit()->setCursorPosition(c.selectionStart);
    std::vector<std::string> seen;
    // The handler is set after the setup, so only changes made by the paste are counted.
    edit.OnChange = [&] { seen.push_back(edit.Text()); };
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    // Ctrl+V goes through the edit's own paste path from the clipboard, not through insert().
    QTest::keyClick(edit.QtEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), c.after);
    EXPECT_EQ(edit.QtEdit()->cursorPosition(), c.cursor);
    EXPECT_EQ(static_cast<int>(seen.size()), c.changes);
    if (c.changes > 0) {
        EXPECT_EQ(seen.back(), c.after);
    }
    // Typing goes on under the same limit.
    QTest::keyClicks(edit.QtEdit(), "Z");
    // The text may not grow past 8 characters, or past its assigned length if that was longer. For
    // the 12-character cases, typing Z must leave the length at 12.
    EXPECT_LE(edit.Text().size(), std::max<std::size_t>(8, std::string(c.before).size()));
}

// Traces: "abc" with the cursor at 1 has room for 8-3=5 characters, so "12345" goes in, giving
// "a12345bc" with the cursor at 6. Pasting "abcdefghij" over all of "abcdefgh" is cut back to the
// same 8 characters, so nothing counts as a change. Over a 3-character selection in a 12-character
// text, only 3 characters fit, giving "abc123ghijkl". Seven é after "ab" leave room for 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditPaste,
    ::testing::Values(
        PasteCase{"", 0, 0, "1234567890", "12345678", 8, 1},
        PasteCase{"abc", 3, 0, "12", "abc12", 5, 1},         // fits whole
        PasteCase{"abc", 1, 0, "123456789", "a12345bc", 6, 1},  // into the middle
        PasteCase{"abcdefgh", 3, 0, "xy", "abcdefgh", 3, 0},   // full: refused
        PasteCase{"abcdefgh", 2, 2, "12345", "ab12efgh", 4, 1},  // over a selection
        PasteCase{"abcdefgh", 0, 8, "abcdefghij", "abcdefgh", 8, 0},  // same start as the old text
        PasteCase{"ab", 2, 0, "1\xE2\x82\xAC" "2", "ab", 2, 0},  // not Latin-1: refused whole
        PasteCase{"ab", 2, 0, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                  "ab\xE9\xE9\xE9\xE9\xE9\xE9", 8, 1},  // Latin-1 beyond ASCII
        // A text longer than the limit, set from code, may be replaced in part but not grow.
        PasteCase{"abcdefghijkl", 3, 3, "12345", "abc123ghijkl", 6, 1},
        PasteCase{"abcdefghijkl", 12, 0, "1", "abcdefghijkl", 12, 0}));

// Which ways of losing the focus count as leaving the edit.
class EditExitReason : public WindowTest,
                       public ::testing::WithParamInterface<std::pair<Qt::FocusReason, bool>> {};

// The focus-out event is sent straight to the line edit with the given reason, without moving any
// real focus.
TEST_P(EditExitReason, RunsOnExitOnlyForAMoveInsideTheWindow) {
    Edit edit(window.get(), "5");
    int exits = 0;
    edit.OnExit = [&] { ++exits; };
    QFocusEvent out(QEvent::FocusOut, GetParam().first);
    QApplication::sendEvent(edit.QtEdit(), &out);
    EXPECT_EQ(exits, GetParam().second ? 1 : 0);
}

// Tab, Backtab, mouse, shortcut and other reasons count as leaving. Focus lost because the window
// was deactivated, or because a popup opened, does not.
INSTANTIATE_TEST_SUITE_P(
    Reasons, EditExitReason,
    ::testing::Values(std::make_pair(Qt::TabFocusReason, true),
                      std::make_pair(Qt::BacktabFocusReason, true),
                      std::make_pair(Qt::MouseFocusReason, true),
                      std::make_pair(Qt::ShortcutFocusReason, true),
                      std::make_pair(Qt::OtherFocusReason, true),
                      std::make_pair(Qt::ActiveWindowFocusReason, false),
                      std::make_pair(Qt::PopupFocusReason, false)));

TEST_F(EditTest, ExitRunsOnEveryFocusLossBeforeTheButtonsClick) {
    Show();
    Edit first(window.get(), "1");
    Edit second(window.get(), "2");
    Button button(window.get(), "&Scan");
    first.SetBounds(0, 0, 100, 20);
    second.SetBounds(0, 30, 100, 20);
    button.SetBounds(0, 60, 100, 25);
    // Each control is shown separately, because Tab order and mouse clicks only reach visible
    // widgets.
    for (Control* c : std::initializer_list<Control*>{&first, &second, &button}) c->Widget()->show();
    std::vector<std::string> order;
    first.OnExit = [&] { order.push_back("exit first"); };
    second.OnExit = [&] { order.push_back("exit second"); };
    button.OnClick = [&] { order.push_back("click"); };
    first.SetText("assigned");  // no exit
    first.SetFocus();
    QTest::keyClick(first.QtEdit(), Qt::Key_Tab);  // unchanged text: still an exit
    // Stops the test if Tab failed to move the focus, since every expectation after this one
    // depends on it.
    ASSERT_TRUE(second.Focused());
    QTest::keyClick(second.QtEdit(), Qt::Key_Return);  // Return is no exit
    QTest::mouseClick(button.QtButton(), Qt::LeftButton);
    // Second's exit is recorded before the click, so OnExit runs before the button's OnClick even
    // though both come from the same mouse click.
    EXPECT_EQ(order, (std::vector<std::string>{"exit first", "exit second", "click"}));
    first.SetFocus();
    first.Widget()->hide();  // a page being hidden takes the focus away
    EXPECT_EQ(order.back(), "exit first");
}
