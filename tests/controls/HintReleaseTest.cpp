// A press keeps the hint where it began; its release over another control sends the Enter
// and Leave held back, with the pointer in place. The hint there shows at the first move.
#include <QMouseEvent>
#include <QWindow>

#include "Button.h"
#include "Fixture.h"
#include "Hints.h"
#include "Image.h"
#include "StatusBar.h"

using namespace controls;

namespace {

// Builds one mouse event with the window-local position and its global twin, and sends it to the
// widget's QWindow rather than to a control. Qt then routes it as it would a real event: a press
// grabs the pointer until the release, and Enter and Leave follow from where the pointer goes.
void SendMouse(QWidget* top, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), QPointF(top->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(top->windowHandle(), &e);
}

}  // namespace

// The press on the picture at (50,50) holds the pointer there through the drag. The release over
// the button runs the picture's OnMouseUp, which writes the status text. That text must stay until
// the pointer really moves.
TEST_F(WindowTest, AReleaseOverAnotherControlKeepsTheStatusTextUntilThePointerMoves) {
    StatusBar status(window.get());
    status.Widget()->setGeometry(0, 270, 400, 30);
    Image picture(window.get());
    picture.SetBounds(10, 10, 200, 200);
    Button remove(window.get(), "Remove");
    remove.SetBounds(250, 100, 60, 24);
    remove.SetHint("Remove scan area");
    picture.OnMouseUp = [&](MouseButton, ShiftState, int, int) { status.SetSimpleText("Scan area: (1,2)-(3,4)"); };
    std::vector<std::string> sunk;
    SetHintSink([&](const std::string& h) {
        sunk.push_back(h);
        status.SetSimpleText(h);
    });
    Show();

    const QPoint onButton(280, 112);
    // Held buttons default to none. A drag passes Qt::LeftButton, so the move belongs to the press
    // that is still held.
    auto move = [&](QPoint p, Qt::MouseButtons held = Qt::NoButton) {
        SendMouse(window.get(), QEvent::MouseMove, p, Qt::NoButton, held);
    };
    move(QPoint(50, 50));
    SendMouse(window.get(), QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    move(QPoint(150, 150), Qt::LeftButton);
    move(onButton, Qt::LeftButton);
    SendMouse(window.get(), QEvent::MouseButtonRelease, onButton, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(status.SimpleText(), "Scan area: (1,2)-(3,4)");
    // The Enter that was held back reaches the button on release, but it writes no hint into the
    // sink.
    EXPECT_TRUE(sunk.empty());

    // One pixel further is a real move, and that first move shows the button's hint.
    move(onButton + QPoint(1, 0));
    EXPECT_EQ(status.SimpleText(), "Remove scan area");
    move(QPoint(50, 50));
    EXPECT_EQ(status.SimpleText(), "");
    move(onButton);
    EXPECT_EQ(status.SimpleText(), "Remove scan area") << "moves go on counting as before";
    EXPECT_EQ(sunk, (std::vector<std::string>{"Remove scan area", "", "Remove scan area"}));
    SetHintSink(nullptr);
}
