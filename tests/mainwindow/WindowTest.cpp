// The window as a whole: paging keys, hints in the status line, Exit, the general error
// display, the Info command and the About box.
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "FormFixture.h"

namespace {

// One row of the paging table: the page shown before the key, the key with its modifiers, and the
// page expected after it.
struct PageKey {
    int startPage;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expectedPage;
};

// Sends an enter event straight to the widget, with all three positions at (2,2), so it reacts as
// if the pointer had just moved onto it; sendEvent delivers it before returning.
void Hover(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &enter);
}

// Counterpart of Hover: a plain Leave event, also delivered at once, so the widget's leave
// handling is done before the next hover.
void Leave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// Counts the key presses a widget receives.
class KeyCounter : public QObject {
public:
    // The counter filters the target from construction on, so only keys sent after it is made are
    // counted.
    explicit KeyCounter(QObject* target) { target->installEventFilter(this); }
    int presses = 0;

protected:
    // Counts each KeyPress that reaches the target and returns false, so the event still goes on
    // to the target and counting changes nothing about how it is handled.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};

}  // namespace

// Each case sets the start page, puts "busy" in the status line and clicks the key; page 5 is the
// last, so PageDown there stays, as does PageUp on page 0; Ctrl and Shift do not stop a step, and
// Key_Down is not a paging key.
TEST_F(FormTest, PageKeysStepThroughTheMainPagesAndStopAtTheEnds) {
    Show();
    const PageKey cases[] = {
        {0, Qt::Key_PageDown, Qt::NoModifier, 1},  {4, Qt::Key_PageDown, Qt::NoModifier, 5},
        {5, Qt::Key_PageDown, Qt::NoModifier, 5},  {5, Qt::Key_PageUp, Qt::NoModifier, 4},
        {1, Qt::Key_PageUp, Qt::NoModifier, 0},    {0, Qt::Key_PageUp, Qt::NoModifier, 0},
        {2, Qt::Key_PageDown, Qt::ControlModifier, 3}, {3, Qt::Key_PageUp, Qt::ShiftModifier, 2},
        {2, Qt::Key_Down, Qt::NoModifier, 2},
    };
    for (const PageKey& c : cases) {
        form->pgctrlMain->SetActivePageIndex(c.startPage);
        form->StatusBar->SetSimpleText("busy");
        // The key goes where a real key press would: to the focused widget, or to the form itself
        // when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), c.expectedPage)
            << "from " << c.startPage << " key " << c.key;
        // A page step empties the status line; no step leaves it alone.
        EXPECT_EQ(form->StatusBar->SimpleText(), c.expectedPage == c.startPage ? "busy" : "")
            << "from " << c.startPage << " key " << c.key;
    }
}

// Checks that the page control steps exactly once even when the focused control also handles the
// key, whether that control consumes the key or passes it on.
TEST_F(FormTest, PageKeyStepsOnceWhileTheFocusedControlAlsoGetsIt) {
    Show();
    // The Info memo takes PageUp itself (it scrolls); the page still steps exactly once.
    form->pgctrlMain->SetActivePageIndex(5);
    QPlainTextEdit* memo = form->mInfo->QtMemo();
    memo->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(memo, Qt::Key_PageUp);
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 4);

    // An edit that ignores the key passes it up to its parents: still one step, and the edit
    // received the key.
    form->pgctrlMain->SetActivePageIndex(1);
    form->dtX0->SetFocus();
    // Made after the focus change, so only the PageDown below is counted; one press shows the edit
    // saw the key on its way to the form.
    KeyCounter received(form->dtX0->QtEdit());
    QTest::keyClick(form->dtX0->QtEdit(), Qt::Key_PageDown);
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 2);
    EXPECT_EQ(received.presses, 1);
}

// Calls the form's key handler directly: a page changed by key must not fire pgctrlMain's
// OnChange, which only counts calls here.
TEST_F(FormTest, PageChangeByKeyRunsNoPageChangeHandler) {
    Show();
    int changes = 0;
    form->pgctrlMain->OnChange = [&] { ++changes; };
    // VK_NEXT is the PageDown key code; key is held in a variable so the test can read back what
    // the handler left in it.
    unsigned short key = VK_NEXT;
    form->FormKeyDown(key, 0);
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(key, VK_NEXT);  // the key is not consumed
}

// Each Leave comes before the next Hover, in the order real pointer moves deliver them; the
// expected texts follow the controls' hints.
TEST_F(FormTest, HintOfTheControlUnderThePointerShowsInTheStatusLine) {
    Show();
    EXPECT_EQ(form->StatusBar->SimpleText(), "");
    Hover(form->btnOpen->Widget());
    EXPECT_EQ(form->StatusBar->SimpleText(), "Open a bitmap graph file");
    Leave(form->btnOpen->Widget());
    Hover(form->btnPaste->Widget());
    EXPECT_EQ(form->StatusBar->SimpleText(), "Paste a bitmap graph from clipboard");
    // From a control with a hint onto one without: the line empties.
    Leave(form->btnPaste->Widget());
    Hover(form->chkAutoFix->Widget());
    EXPECT_EQ(form->StatusBar->SimpleText(), "");
    // Between controls without hints a status text stays.
    form->StatusBar->SetSimpleText("Scan finished");
    Leave(form->chkAutoFix->Widget());
    Hover(form->btnValidate->Widget());
    EXPECT_EQ(form->StatusBar->SimpleText(), "Scan finished");
    // No control shows its hint as a tip.
    EXPECT_TRUE(form->btnOpen->QtButton()->toolTip().isEmpty());
}

// Each case makes btnValidate's OnClick throw and expects one error box. The expected texts show
// how the message appears: a period is added when it ends with another character ("Range 1..5"
// becomes "Range 1..5."), nothing is added after '.', '!' or ')', and an empty message or a thrown
// non-exception such as 42 shows empty text.
TEST_F(FormTest, ExceptionInAHandlerShowsTheGeneralErrorBoxAndTheProgramGoesOn) {
    struct Case {
        std::function<void()> raise;
        std::string text;
    };
    const Case cases[] = {
        {[] { StrToInt("abc"); }, "'abc' is not a valid integer value."},
        {[] { throw std::runtime_error("Done."); }, "Done."},
        {[] { throw std::runtime_error("Range 1..5"); }, "Range 1..5."},
        {[] { throw std::runtime_error("(see above)"); }, "(see above)"},
        {[] { throw std::runtime_error("Too big!"); }, "Too big!"},
        {[] { throw std::runtime_error(""); }, ""},
        {[] { throw 42; }, ""},
    };
    for (const Case& c : cases) {
        // Cleared each round, so a size of exactly one proves one box per exception; ASSERT stops
        // the loop before Boxes[0] is read when no box came.
        desktop.Boxes.clear();
        form->btnValidate->OnClick = c.raise;
        form->btnValidate->Click();
        ASSERT_EQ(desktop.Boxes.size(), 1u) << c.text;
        EXPECT_EQ(desktop.Boxes[0].Text, c.text);
        EXPECT_EQ(desktop.Boxes[0].Caption, "Tracimond 2");
        EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
    }
    // The window still works.
    form->mnInfo->Click();
    // After seven exceptions, another command still runs to its end: Info moves to page 5.
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 5);
}

// Runs without showing the form; desktop only records the calls, so the counts show that Exit
// terminated once and opened no box or dialog.
TEST_F(FormTest, ExitEndsTheProgramWithoutAskingAnything) {
    form->mnExit->Click();
    EXPECT_EQ(desktop.TerminateCalls, 1);
    EXPECT_TRUE(desktop.Boxes.empty());
    EXPECT_TRUE(desktop.Dialogs.empty());
    EXPECT_FALSE(form->HasEngine);
}

// FormDestroy resets Engine only while HasEngine is true, and it leaves HasEngine itself as it
// was.
TEST_F(FormTest, DestroyDeletesTheEngineOnlyWhenTheFormHasOne) {
    form->Engine = std::make_unique<Tracimond>();
    form->HasEngine = false;
    form->FormDestroy();
    EXPECT_NE(form->Engine, nullptr);
    form->HasEngine = true;
    form->FormDestroy();
    EXPECT_EQ(form->Engine, nullptr);
    EXPECT_TRUE(form->HasEngine);
    form->HasEngine = false;
}

// Runs twice, through mnInfo and then through btnHelp; page 1 and the status text "kept" are set
// first, so the checks show the command itself moves to page 5 and leaves the status line and the
// Parameters fields alone.
TEST_F(FormTest, InfoCommandShowsTheUserGuideAndChangesNothingElse) {
    const std::string before = form->mInfo->Text();
    for (int i = 0; i < 2; ++i) {
        form->pgctrlMain->SetActivePageIndex(1);
        form->StatusBar->SetSimpleText("kept");
        const auto fields = Fields(form->Parameters);
        if (i == 0) form->mnInfo->Click();
        else form->btnHelp->Click();
        EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 5);
        EXPECT_EQ(form->StatusBar->SimpleText(), "kept");
        EXPECT_EQ(Fields(form->Parameters), fields);
    }
    // The guide text is the same after both commands, so showing it neither rebuilds nor appends
    // to it.
    EXPECT_EQ(form->mInfo->Text(), before);
    const std::string guide = form->mInfo->Text();
    // rfind with start position 0 can only match at 0, so comparing the result with 0 tests that
    // the guide begins with this heading and first paragraph.
    EXPECT_EQ(guide.rfind("Tracimond 2\r\n\r\nThe Tracimond scans graphs in bitmap format to (x,y) "
                          "data. The output can be\r\nused in spreadsheet programs or other "
                          "scientific programs.\r\n\r\n1 Before You Start to Scan\r\n\r\n", 0), 0u);
    // Each section title must appear with a blank line before and after it, using CRLF line ends.
    for (const char* title : {"\r\n\r\n2 Selecting the Reference Screen Coordinates\r\n\r\n",
                              "\r\n\r\n3 Entering the Real Reference Coordinates\r\n\r\n",
                              "\r\n\r\n4 Other Scanning Options\r\n\r\n",
                              "\r\n\r\n5 Scanning the Graph\r\n\r\n",
                              "\r\n\r\n6 Copying or Saving the Scan Data\r\n\r\n"})
        EXPECT_NE(guide.find(title), std::string::npos) << title;
    EXPECT_NE(guide.substr(guide.size() - 2), "\r\n");  // no empty line after the last body line
}

// mnAbout->Click() returns only once the box is closed, so the zero-delay timer runs while the box
// is open: it records visibility and both labels, then presses Return, which the test expects to
// accept the box through its default OK button.
TEST_F(FormTest, AboutBoxShowsTheVersionAndClosesOnEnter) {
    Show();
    std::string versionText, version;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = about->isVisible();
        versionText = about->lblVersionText->text().toStdString();
        version = about->lblVersion->text().toStdString();
        QTest::keyClick(about.get(), Qt::Key_Return);
    });
    // A box left open would hang the test: close it after a while whatever happened (the
    // timer dies with the box, so it never fires into a later test).
    QTimer::singleShot(5000, about.get(), [&] { about->reject(); });
    form->mnAbout->Click();
    EXPECT_TRUE(shown);
    // The label holds "Version:" followed by two spaces.
    EXPECT_EQ(versionText, "Version:  ");
    EXPECT_EQ(version, "2.1.1");
    EXPECT_EQ(about->result(), QDialog::Accepted);
    EXPECT_FALSE(about->isVisible());
}

// Checks the box without showing it; lblVersion holds "2" until the box is shown, then "2.1.1" as
// the test above expects.
TEST_F(FormTest, AboutBoxLayout) {
    EXPECT_EQ(about->windowTitle().toStdString(), "About Tracimond 2");
    EXPECT_EQ(about->size(), QSize(486, 292));
    EXPECT_EQ(about->minimumSize(), about->maximumSize());  // fixed size
    // The image starts 8 pixels above the box and is 489 x 300, larger than the 486 x 292 box, and
    // the same size as the background picture below.
    EXPECT_EQ(about->Image->geometry(), QRect(0, -8, 489, 300));
    EXPECT_EQ(about->Bevel->geometry(), QRect(54, 48, 378, 193));
    EXPECT_EQ(about->lblVersionText->pos(), QPoint(336, 16));
    EXPECT_EQ(about->lblVersion->pos(), QPoint(392, 16));
    EXPECT_EQ(about->lblVersion->text().toStdString(), "2");  // until it is shown
    EXPECT_EQ(about->OKButton->geometry(), QRect(206, 262, 75, 25));
    EXPECT_EQ(about->OKButton->text().toStdString(), "OK");
    EXPECT_TRUE(about->OKButton->isDefault());
    // The version labels do not run into each other.
    EXPECT_LE(about->lblVersionText->x() + about->lblVersionText->fontMetrics().horizontalAdvance("Version:"),
              about->lblVersion->x());

    const QImage picture = AboutBackgroundPicture();
    EXPECT_EQ(picture.size(), QSize(489, 300));
    EXPECT_EQ(picture.depth(), 24);
}
