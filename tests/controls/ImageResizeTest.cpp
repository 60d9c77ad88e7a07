// A picture control in a layout hears of every change of its bounds, also the one its layout
// makes later, when the control is shown again after the window changed size meanwhile.
#include <QBoxLayout>

#include "Fixture.h"
#include "Image.h"

using namespace controls;

TEST_F(WindowTest, AnImageHearsTheBoundsItsLayoutGivesItWhenShownAgain) {
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(1, 1, 1, 1);
    Image picture(window.get());
    column->addWidget(picture.Widget());
    std::vector<QRect> seen;
    picture.OnResize = [&] { seen.push_back(picture.Widget()->geometry()); };
    Show();
    QCoreApplication::processEvents();

    picture.SetVisible(false);
    window->resize(500, 350);
    QCoreApplication::processEvents();
    seen.clear();
    picture.SetVisible(true);
    QCoreApplication::processEvents();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), QRect(1, 1, 498, 348));

    // Set by hand: a move alone counts as well as a resize.
    for (const QRect bounds : {QRect(5, 6, 70, 80), QRect(9, 6, 70, 80), QRect(9, 6, 71, 80)}) {
        seen.clear();
        picture.SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), bounds);
    }
}
