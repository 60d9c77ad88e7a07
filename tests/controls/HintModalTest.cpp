// Hints follow the pointer, not the Enter and Leave that Qt sends when a modal window opens or
// closes: a status text written by a command survives a real message box.
#include <QEnterEvent>
#include <QTimer>

#include "Button.h"
#include "Fixture.h"
#include "Hints.h"
#include "Label.h"
#include "QtDesktopServices.h"
#include "StatusBar.h"

using namespace controls;

namespace {

class HintsAndBoxes : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        status = std::make_unique<StatusBar>(window.get());
        status->Widget()->setGeometry(0, 270, 400, 30);
        scan = std::make_unique<Button>(window.get(), "Scan");
        scan->SetBounds(100, 100, 60, 24);
        scan->SetHint("Scan");
        plain = std::make_unique<Label>(window.get(), "no hint");
        plain->SetBounds(250, 100, 60, 24);
        other = std::make_unique<Label>(window.get(), "no hint either");
        other->SetBounds(250, 200, 60, 24);
        SetHintSink([this](const std::string& h) {
            sunk.push_back(h);
            status->SetSimpleText(h);
        });
        Show();
        PointAt(QPoint(10, 10));
    }
    void TearDown() override {
        SetHintSink(nullptr);
        PointAt(QPoint(10, 10));  // the next test starts with the pointer off every control
        other.reset();
        plain.reset();
        scan.reset();
        status.reset();
        WindowTest::TearDown();
    }
    void PointAt(QPoint inWindow) { QTest::mouseMove(window.get(), inWindow); }
    void PointAt(const Control& c) {
        PointAt(c.Widget()->mapTo(window.get(), c.Widget()->rect().center()));
    }
    // A real modal box of the program, closed by a timer as the user would close it.
    void ShowBox(const std::string& text) {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            modal->close();
            closed = true;
        });
        desktop::QtDesktopServices(window.get()).MessageBox(text, "Validation Failed", 0);
        EXPECT_TRUE(closed);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<StatusBar> status;
    std::unique_ptr<Button> scan;
    std::unique_ptr<Label> plain;
    std::unique_ptr<Label> other;
    std::vector<std::string> sunk;
};

}  // namespace

TEST_F(HintsAndBoxes, AStatusTextSurvivesAMessageBoxOverAControlWithAHint) {
    PointAt(*scan);
    ASSERT_EQ(status->SimpleText(), "Scan");
    status->SetSimpleText("Validation: FAIL");
    ShowBox("Validation failed");
    EXPECT_EQ(status->SimpleText(), "Validation: FAIL");
    // A text written after the box stays while the event loop runs.
    ShowBox("The scan area is not set");
    status->SetSimpleText("Nothing to save");
    QTest::qWait(20);
    EXPECT_EQ(status->SimpleText(), "Nothing to save");
    EXPECT_EQ(sunk, std::vector<std::string>{"Scan"}) << "no hint change without a move";
    // Real moves still count: off the control with a hint clears, back onto it shows it.
    PointAt(*plain);
    EXPECT_EQ(status->SimpleText(), "");
    PointAt(*scan);
    EXPECT_EQ(status->SimpleText(), "Scan");
}

TEST_F(HintsAndBoxes, AStatusTextSurvivesAMessageBoxOverAControlWithoutHint) {
    PointAt(*plain);
    status->SetSimpleText("Scan finished");
    ShowBox("Done");
    EXPECT_EQ(status->SimpleText(), "Scan finished");
    PointAt(*other);  // between controls without hints: the text stays
    EXPECT_EQ(status->SimpleText(), "Scan finished");
    PointAt(*scan);
    EXPECT_EQ(status->SimpleText(), "Scan");
    EXPECT_TRUE(sunk == std::vector<std::string>{"Scan"});
}

TEST_F(HintsAndBoxes, MovingOverTheBoxChangesNothingAMoveAfterItDoes) {
    PointAt(*scan);
    status->SetSimpleText("Validation: FAIL");
    std::string whileOpen;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        for (QWidget* w : modal->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            QTest::mouseMove(w);
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(w, &enter);  // whether or not the platform sends one
        }
        QTest::mouseMove(modal, QPoint(1, 1));
        whileOpen = status->SimpleText();
        modal->close();
    });
    desktop::QtDesktopServices(window.get()).MessageBox("Validation failed", "", 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(whileOpen, "Validation: FAIL");
    EXPECT_EQ(status->SimpleText(), "Validation: FAIL");
    PointAt(*other);  // from the control with a hint onto one without
    EXPECT_EQ(status->SimpleText(), "");
}
