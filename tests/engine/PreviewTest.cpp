// Preview images of the scan area in the three modes.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

// One preview case. A 2 x 2 picture filled with `pixel` is previewed in `mode` over a one-pixel
// area, and `shown` is the blue, green, red triple expected back. The red window 100..255 is set
// only when allChannelsOff is false, so in colour mode red alone decides.
struct PreviewCase {
    const char* name;
    int mode;
    Bgr pixel;
    bool rgbMode, inverse, allChannelsOff;
    int min, max;  // grey window
    Bgr shown;
};

class PreviewPixels : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewPixels, ShowAsTheWindowsSeeThem) {
    const PreviewCase& c = GetParam();
    Tracimond e;
    // Every pixel is the same, so which pixel the one-pixel area picks cannot change the result.
    ASSERT_TRUE(e.LoadImage(TestPicture(2, 2, 6, std::vector<Bgr>(4, c.pixel))));
    KParameters p;
    p.coordinates = IdentityCoordinates(1, 0, 1, 0);  // one pixel
    p.options.rgb_threshold_mode = c.rgbMode;
    p.options.inverse = c.inverse;
    p.options.threshold_min = c.min;
    p.options.threshold_max = c.max;
    // With allChannelsOff the KParameters defaults for the colour windows stay as they are.
    if (!c.allChannelsOff) {
        p.options.red_min = 100;
        p.options.red_max = 255;
    }
    e.SetParameters(p);
    PreviewBuffer target;
    // FilterImage sizes the target to the area, so a one-pixel area gives width 1, height 1 and
    // three bytes.
    ASSERT_TRUE(e.FilterImage(target, c.mode));
    EXPECT_EQ(target.width, 1);
    EXPECT_EQ(target.height, 1);
    EXPECT_EQ(Bytes(target.bgr), (std::vector<std::uint8_t>{c.shown.b, c.shown.g, c.shown.r}));
}

// Traces of the grey cases. Grey 100 leaves the value 155, outside 0..128, so it is kept: black in
// mode 0, and 255 - 155 = 100 in mode 1. Grey 200 leaves 55, inside the window, so it is removed
// and shows white. Under inverse the value stays the grey, so 100 is removed and 200 is kept as
// 255 - 200 = 55. In colour mode mode 1 shows the channel mean: (90 + 60 + 30) / 3 = 60, or 195
// for the inverted channels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewPixels,
    ::testing::Values(
        PreviewCase{"BlackWhiteGrey100IsBlack", 0, {100, 100, 100}, false, false, true, 0, 128, {0, 0, 0}},
        PreviewCase{"BlackWhiteGrey200IsWhite", 0, {200, 200, 200}, false, false, true, 0, 128, {255, 255, 255}},
        PreviewCase{"GreyShowsGrey100", 1, {100, 100, 100}, false, false, true, 0, 128, {100, 100, 100}},
        PreviewCase{"GreyInverseRemoves100", 1, {100, 100, 100}, false, true, true, 0, 128, {255, 255, 255}},
        PreviewCase{"GreyInverseShows200As55", 1, {200, 200, 200}, false, true, true, 0, 128, {55, 55, 55}},
        PreviewCase{"ColourOfDarkRedOutsideColourMode", 2, {0, 0, 150}, false, false, true, 0, 128, {0, 0, 150}},
        PreviewCase{"WhiteShowsBlack", 2, {255, 255, 255}, false, false, true, 0, 128, {0, 0, 0}},
        // Red 40 inverted is 215, inside 100..255: removed; red 200 inverted is 55: kept.
        PreviewCase{"ColourModeInverseRemoved", 2, {10, 20, 40}, true, true, false, 0, 128, {0, 0, 0}},
        PreviewCase{"ColourModeInverseOwnColour", 2, {10, 20, 200}, true, true, false, 0, 128, {10, 20, 200}},
        PreviewCase{"GreyOfColourChannels", 1, {30, 60, 90}, true, false, true, 0, 128, {60, 60, 60}},
        PreviewCase{"GreyOfInvertedChannels", 1, {30, 60, 90}, true, true, true, 0, 128, {195, 195, 195}},
        PreviewCase{"ColourModeBlackWhite", 0, {30, 60, 90}, true, false, false, 0, 128, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The preview's first row is stored row height - end_y - 1 = 4 - 2 - 1 = 1, so the bytes run grey
// 20 then 30. The white column beside them comes out 255.
TEST(Preview, AreaTopRowComesFirst) {
    // Column 0 of a 3 x 4 picture: stored rows 0..3 with greys 10, 20, 30, 40.
    std::vector<Bgr> pixels(12, Bgr{255, 255, 255});
    for (int r = 0; r < 4; ++r) {
        const auto g = static_cast<std::uint8_t>(10 * (r + 1));
        // Pixel (column 0, stored row r) sits at index r * width, here r * 3.
        pixels[static_cast<std::size_t>(r) * 3] = {g, g, g};
    }
    Tracimond e;
    ASSERT_TRUE(e.LoadImage(TestPicture(3, 4, 6, pixels)));
    e.SetCoordinates(IdentityCoordinates(0, 1, 1, 2));  // bitmap Y 1..2 = stored rows 1..2
    PreviewBuffer target;
    ASSERT_TRUE(e.FilterImage(target, 1));
    EXPECT_EQ(target.width, 2);
    EXPECT_EQ(target.height, 2);
    EXPECT_EQ(Bytes(target.bgr), (std::vector<std::uint8_t>{20, 20, 20, 255, 255, 255, 30, 30, 30, 255, 255, 255}));
}

// A refused preview returns false and leaves the target's size and bytes untouched, whether the
// area or the mode is the cause.
TEST(Preview, RefusesOutsideThePictureAndKeepsTheTarget) {
    Tracimond e;
    ASSERT_TRUE(e.LoadImage(TestPicture(4, 4, 6)));
    PreviewBuffer target;
    target.width = 1;
    target.height = 1;
    SetBytes(target.bgr, {9, 9, 9});
    // These are an end X on the picture's width, a negative start X, start Y after end Y, and
    // start X after end X.
    const KCoordinates bad[] = {IdentityCoordinates(0, 0, 4, 3), IdentityCoordinates(-1, 0, 3, 3),
                                IdentityCoordinates(0, 2, 3, 1), IdentityCoordinates(2, 0, 1, 3)};
    for (const KCoordinates& c : bad) {
        e.SetCoordinates(c);
        EXPECT_FALSE(e.FilterImage(target, 0));
    }
    e.SetCoordinates(IdentityCoordinates(0, 0, 3, 3));
    // Only modes 0, 1 and 2 exist, so 3 and -1 are refused.
    EXPECT_FALSE(e.FilterImage(target, 3));
    EXPECT_FALSE(e.FilterImage(target, -1));
    EXPECT_EQ(Bytes(target.bgr), (std::vector<std::uint8_t>{9, 9, 9}));
    EXPECT_EQ(target.width, 1);
    // Neither the scan width nor the calibration matter to the preview.
    e.param.options.scan_width = 0;
    EXPECT_TRUE(e.FilterImage(target, 0));
    // The whole 4 x 4 area gives 4 * 4 * 3 = 48 bytes.
    EXPECT_EQ(target.bgr.size(), 48u);
}

}  // namespace
