/*
 * Tests of the Image control: how it stretches and repaints a picture, what transparent pixels
 * show, how mouse input reaches it and the Shape controls above it, and what a failed load or a
 * throwing handler leaves. The ImageTest fixture places a 200 by 100 image on a 400 by 300 panel
 * that has a caption. Each mouse callback is stored, in order, in calls. The tests read what is
 * painted by grabbing the image or the whole panel, and send mouse input to the window so that
 * Qt's grab rules decide who receives it.
 */
#include <QImage>
#include <QMouseEvent>
#include <QWindow>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <unistd.h>

#include "Fixture.h"
#include "Image.h"
#include "Panel.h"
#include "Shape.h"

using namespace controls;

namespace {

// One recorded callback. OnMouseMove gets no button, so moves are stored with MouseButton::Left.
// Two moves therefore compare by position alone.
struct MouseCall {
    std::string what;
    MouseButton button;
    int x, y;
    bool operator==(const MouseCall& o) const {
        return what == o.what && button == o.button && x == o.x && y == o.y;
    }
};

// Builds a w by h picture that is white except for a red column 0. Stretched from width 2 to a
// 200-wide control, column 0 covers x 0..99.
picture::Picture TwoColours(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < h; ++y) image.setPixel(0, y, qRgb(255, 0, 0));
    return picture::Picture::FromImage(image);
}

class ImageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        panel = std::make_unique<Panel>(window.get(), "Image not loaded");
        panel->SetBounds(0, 0, 400, 300);
        image = std::make_unique<Image>(panel->Widget());
        image->SetBounds(0, 0, 200, 100);
        // Returns a handler that stores the given tag with the button and position. The tags are
        // string literals, so the captured pointer stays valid for as long as the handler lives.
        auto record = [this](const char* what) {
            return [this, what](MouseButton b, ShiftState, int x, int y) {
                calls.push_back({what, b, x, y});
            };
        };
        image->OnMouseDown = record("down");
        image->OnMouseUp = record("up");
        image->OnMouseMove = [this](ShiftState, int x, int y) {
            calls.push_back({"move", MouseButton::Left, x, y});
        };
    }
    std::unique_ptr<Panel> panel;
    std::unique_ptr<Image> image;
    std::vector<MouseCall> calls;
};

}  // namespace

TEST_F(ImageTest, ThePictureIsStretchedWithoutKeepingItsAspectRatio) {
    Show();
    image->SetPicture(TwoColours(2, 10));
    const QImage shown = image->Widget()->grab().toImage();
    ASSERT_EQ(shown.width(), 200);
    // With 2 source columns stretched over 200 pixels, each column takes 100. Pixel (50,5) lies in
    // column 0, and pixel (150,95) lies in the white column 1.
    EXPECT_EQ(QColor(shown.pixel(50, 5)), QColor(Qt::red)) << "column 0 fills the left half";
    EXPECT_EQ(QColor(shown.pixel(150, 95)), QColor(Qt::white));
    image->SetVisible(false);
    // Picture() gives back the source picture at its own width of 2, not the painted size, and it
    // keeps it while the control is hidden.
    EXPECT_EQ(image->Picture().Width(), 2) << "kept while hidden";
}

// The shown picture follows every new picture and every new size, whatever was painted before.
TEST_F(ImageTest, TheShownPictureFollowsPictureAndSizeChanges) {
    Show();
    auto filled = [](QColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        return picture::Picture::FromImage(image);
    };
    // One change, then the width the grab must have and the colour expected at probe. The steps
    // build on each other. "wider, right half" changes nothing and only probes the other side: at
    // width 300 the red column 0 covers x 0..149.
    struct Step {
        const char* what;
        std::function<void()> change;
        int width;
        QPoint probe;
        QColor shown;
    } steps[] = {
        {"first picture", [&] { image->SetPicture(TwoColours(2, 2)); }, 200, {99, 50}, Qt::red},
        {"wider", [&] { image->SetBounds(0, 0, 300, 100); }, 300, {149, 50}, Qt::red},
        {"wider, right half", [] {}, 300, {151, 50}, Qt::white},
        {"new picture, same size", [&] { image->SetPicture(filled(Qt::blue)); }, 300, {10, 10}, Qt::blue},
        {"narrower", [&] { image->SetBounds(0, 0, 50, 100); }, 50, {49, 99}, Qt::blue},
        {"loaded picture", [&] {
             QImage green(4, 4, QImage::Format_RGB32);
             green.fill(Qt::green);
             // The process id keeps the file apart from other runs. The file is removed right
             // after the load, so the control must already hold the picture in memory.
             const std::string name = "/tmp/tracimond-image-test-" + std::to_string(getpid()) + ".bmp";
             ASSERT_TRUE(green.save(QString::fromStdString(name), "BMP"));
             image->LoadFromFile(name);
             std::remove(name.c_str());
         }, 50, {25, 50}, Qt::green},
    };
    for (const Step& step : steps) {
        step.change();
        // Each step grabs the widget again. What is probed is therefore the paint that follows the
        // latest change, not a cached image from an earlier step.
        const QImage shown = image->Widget()->grab().toImage();
        ASSERT_EQ(shown.width(), step.width) << step.what;
        EXPECT_EQ(QColor(shown.pixel(step.probe)), step.shown) << step.what;
    }
}

// Pixels whose alpha is 0 show the colour the engine reads for them, opaque: neither the panel
// nor its caption shows through, through the row formats and the pixel-by-pixel ones alike.
TEST_F(ImageTest, TransparentPixelsShowTheColourTheEngineReads) {
    Show();
    image->SetBounds(0, 0, 400, 300);  // over the whole panel and its caption
    // Pictures 4 by 2: the left half transparent, the right half opaque white.
    QImage rows(4, 2, QImage::Format_ARGB32);
    // The whole picture is filled with green at alpha 0. Its left half stays that way, and the
    // case table says the engine reads that colour as opaque (0,200,0).
    rows.fill(qRgba(0, 200, 0, 0));
    QImage indexed(4, 2, QImage::Format_Indexed8);
    // Palette entry 0 is a transparent blue and entry 1 is opaque white. The fill gives every
    // pixel entry 0, and the loop below sets the right half to entry 1.
    indexed.setColorTable({qRgba(0, 0, 255, 0), qRgb(255, 255, 255)});
    indexed.fill(0);
    QImage deep(4, 2, QImage::Format_RGBA64);
    // Sixteen bits per channel, where 0xFFFF is full. The engine therefore reads this transparent
    // colour as (0,255,255).
    deep.fill(QColor::fromRgba64(0, 0xFFFF, 0xFFFF, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) {
            rows.setPixel(x, y, qRgb(255, 255, 255));
            indexed.setPixel(x, y, 1);
            deep.setPixelColor(x, y, Qt::white);
        }
    const struct {
        const char* name;
        QImage image;
        QRgb engine;  // what the engine reads in the left half
    } cases[] = {
        {"32-bit rows", rows, qRgb(0, 200, 0)},
        {"palette", indexed, qRgb(0, 0, 255)},
        {"16 bits a channel", deep, qRgb(0, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const picture::Picture picture = picture::Picture::FromImage(c.image);
        const std::uint32_t read = picture.Pixel(0, 0);  // red in bits 0-7
        // Pixel packs red in the low byte, then green, then blue. Repacking those bytes with qRgb
        // checks what the engine reads before anything is painted.
        ASSERT_EQ(qRgb(read & 0xFF, (read >> 8) & 0xFF, (read >> 16) & 0xFF), c.engine);
        image->SetPicture(picture);
        // The panel is grabbed, not just the image, so any of the panel or its caption showing
        // through would be counted. Four source columns stretch to 100 pixels each, so x below 200
        // holds the transparent half.
        const QImage shown = panel->Widget()->grab().toImage();
        // Counts every pixel that differs from what is expected. On failure, the left half and the
        // last transparent column are printed in hex.
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                wrong += shown.pixel(x, y) != (x < 200 ? c.engine : qRgb(255, 255, 255));
        EXPECT_EQ(wrong, 0) << "left " << std::hex << shown.pixel(100, 150) << ", middle "
                            << shown.pixel(199, 150);
    }
}

// Mouse input as the window system delivers it, so Qt's grab rules apply.
void SendMouse(QWidget* top, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // Sent to the QWindow, as in the other tests, so that the press grabs the mouse for the image
    // until the release.
    QMouseEvent e(type, QPointF(pos), QPointF(top->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(top->windowHandle(), &e);
}

// The image sits at (0,0) in the panel, which sits at (0,0) in the window. Window and image
// coordinates are therefore the same: the press at (10,20) is (10,20) for the image.
TEST_F(ImageTest, MouseEventsAreRelativeAndCapturedFromPressToRelease) {
    Show();
    QWidget* top = window.get();
    SendMouse(top, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(top, QEvent::MouseMove, {150, 90}, Qt::NoButton, Qt::LeftButton);
    // Outside the image, still captured.
    SendMouse(top, QEvent::MouseMove, {300, 250}, Qt::NoButton, Qt::LeftButton);
    SendMouse(top, QEvent::MouseButtonRelease, {300, 250}, Qt::LeftButton, Qt::NoButton);
    // Expected at least: the down, the two moves and the up. The platform may add moves of its
    // own, so only the first call and the last two are checked.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), (MouseCall{"down", MouseButton::Left, 10, 20}));
    EXPECT_EQ(calls.back(), (MouseCall{"up", MouseButton::Left, 300, 250}));
    // The move at (300,250) lies outside the 200 by 100 image. Because of the grab it still
    // arrives, with coordinates beyond the image's bounds.
    EXPECT_EQ(calls[calls.size() - 2], (MouseCall{"move", MouseButton::Left, 300, 250}));
}

TEST_F(ImageTest, LinesLetTheMouseThroughTheScanRectangleTakesIt) {
    Show();
    Shape line(panel->Widget());
    line.SetPenColor(0xFF0000);
    // The line covers x 50..51, so the press at (50,40) lands on it. The line lets the press
    // through to the image below.
    line.SetBoundsRect(Rect{50, 0, 51, 100});
    Shape scan(panel->Widget());
    scan.SetInverting(true);
    scan.SetReceivesMouse(true);
    // The rectangle starts at (100,10), so the right click at window point (120,30) reaches its
    // OnMouseUp as (20,20).
    scan.SetBoundsRect(Rect{100, 10, 180, 80});
    std::vector<MouseCall> scanCalls;
    scan.OnMouseUp = [&](MouseButton b, ShiftState, int x, int y) {
        scanCalls.push_back({"up", b, x, y});
    };
    line.Widget()->show();
    scan.Widget()->show();
    SendMouse(window.get(), QEvent::MouseButtonPress, {50, 40}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window.get(), QEvent::MouseButtonRelease, {50, 40}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(calls.front(), (MouseCall{"down", MouseButton::Left, 50, 40}))
        << "the press on the line went to the image";
    calls.clear();
    SendMouse(window.get(), QEvent::MouseButtonPress, {120, 30}, Qt::RightButton, Qt::RightButton);
    SendMouse(window.get(), QEvent::MouseButtonRelease, {120, 30}, Qt::RightButton, Qt::NoButton);
    // The image hears nothing of a click the rectangle takes, neither the press nor the release.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scanCalls, (std::vector<MouseCall>{{"up", MouseButton::Right, 20, 20}}));
}

TEST_F(ImageTest, TheScanRectangleInvertsWhatLiesBelow) {
    Show();
    QImage black(4, 4, QImage::Format_RGB32);
    black.fill(Qt::black);
    image->SetPicture(picture::Picture::FromImage(black));
    Shape scan(panel->Widget());
    scan.SetInverting(true);
    // A solid pen inverts every pixel of the outline, so the probe at (20,40) on the left edge is
    // sure to be on an inverted pixel.
    scan.SetPenDotted(false);
    scan.SetBoundsRect(Rect{20, 20, 60, 60});
    scan.Widget()->show();
    const QImage shown = panel->Widget()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(20, 40)), QColor(Qt::white)) << "outline inverted";
    EXPECT_EQ(QColor(shown.pixel(40, 40)), QColor(Qt::black)) << "clear inside";
}

TEST_F(ImageTest, AFailedLoadKeepsThePicture) {
    image->SetPicture(TwoColours(3, 3));
    // The path does not exist, so the load throws EInvalidGraphic. The 3 by 3 picture set before
    // it is still held.
    EXPECT_THROW(image->LoadFromFile("/nonexistent/picture.bmp"), picture::EInvalidGraphic);
    EXPECT_EQ(image->Picture().Width(), 3);
}

// The fixture's errors list receives the thrown message. The release that follows the press still
// reaches OnMouseUp, which was recorded by the fixture's handler.
TEST_F(ImageTest, AnExceptionInAMouseHandlerIsShownAndTheNextEventStillArrives) {
    Show();
    image->OnMouseDown = [](MouseButton, ShiftState, int, int) {
        throw std::runtime_error("mouse failed");
    };
    QTest::mouseClick(image->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(errors, (std::vector<std::string>{"mouse failed"}));
    EXPECT_EQ(calls.back().what, "up");
}
