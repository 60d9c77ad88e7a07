// The grey-window and colour-window tests, case by case.
#include <gtest/gtest.h>

#include "Tracimo.h"

namespace {

// One grey-window case: the window, its two flags, the input grey `g`, and the expected keep
// decision and value.
struct GreyCase {
    const char* name;
    int min, max;
    bool outside, inverse;
    int g;
    bool kept;
    int value;  // as the test leaves it
};

class GrayFilterCases : public ::testing::TestWithParam<GreyCase> {};

// From the cases, the grey test turns g into 255 - g unless inverse is set. It removes the pixel
// when that value lies inside min..max, or outside it when filter_outside is set, and a removed
// pixel's value becomes 0.
TEST_P(GrayFilterCases, KeepsAndLeavesTheValue) {
    const GreyCase& c = GetParam();
    Tracimond engine;
    engine.param.options.threshold_min = c.min;
    engine.param.options.threshold_max = c.max;
    engine.param.options.filter_outside = c.outside;
    engine.param.options.inverse = c.inverse;
    int v = c.g;
    // For example, g 126 gives 255 - 126 = 129, outside 0..128, so it is kept. g 127 gives 128,
    // inside, so it is removed and the value becomes 0.
    EXPECT_EQ(engine.GrayFilter(v), c.kept);
    EXPECT_EQ(v, c.value);
    // Outside colour mode the colour test runs the grey test and clears a removed pixel's channels.
    int value = c.g;
    int red = 10;
    int green = 20;
    int blue = 30;
    // The fixed channels 10, 20, 30 show the side effects. Inverse turns each channel c into 255 -
    // c, and removal zeroes all three.
    EXPECT_EQ(engine.RGBFilter(value, red, green, blue), c.kept);
    EXPECT_EQ(value, c.value);
    if (!c.kept) {
        EXPECT_EQ(red + green + blue, 0);
    } else if (c.inverse) {
        EXPECT_EQ(red, 245);
        EXPECT_EQ(green, 235);
        EXPECT_EQ(blue, 225);
    } else {
        EXPECT_EQ(red, 10);
    }
}

// The full window 0..255 holds every value, so the normal sense removes black and white alike.
// filter_outside keeps both, leaving 255 - 255 = 0 for white and 255 for black.
INSTANTIATE_TEST_SUITE_P(Cases, GrayFilterCases,
                         ::testing::Values(GreyCase{"DarkStays", 0, 128, false, false, 126, true, 129},
                                           GreyCase{"LightGoes", 0, 128, false, false, 127, false, 0},
                                           GreyCase{"InverseRemoves128", 0, 128, false, true, 128, false, 0},
                                           GreyCase{"InverseKeeps129", 0, 128, false, true, 129, true, 129},
                                           GreyCase{"OutsideKeeps127", 0, 128, true, false, 127, true, 128},
                                           GreyCase{"OutsideRemoves126", 0, 128, true, false, 126, false, 0},
                                           GreyCase{"FullWindowRemovesBlack", 0, 255, false, false, 0, false, 0},
                                           GreyCase{"FullWindowRemovesWhite", 0, 255, false, false, 255, false, 0},
                                           GreyCase{"FullOutsideKeepsWhite", 0, 255, true, false, 255, true, 0},
                                           GreyCase{"FullOutsideKeepsBlack", 0, 255, true, false, 0, true, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

// One colour-window case with only the red and blue bounds set. keptRed is red after the test,
// which inverse turns into 255 - red.
struct ColourCase {
    const char* name;
    int redMin, redMax, blueMin, blueMax;
    bool outside, inverse;
    int r, g, b;
    bool kept;
    int keptRed;  // red as the test leaves it when kept
};

class RGBFilterCases : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RGBFilterCases, DecidesByTheActiveChannels) {
    const ColourCase& c = GetParam();
    Tracimond engine;
    KOptions& o = engine.param.options;
    o.rgb_threshold_mode = true;
    o.red_min = c.redMin;
    o.red_max = c.redMax;
    o.blue_min = c.blueMin;
    o.blue_max = c.blueMax;
    o.filter_outside = c.outside;
    o.inverse = c.inverse;
    // The grey is the integer mean of the channels, as the engine forms it, so the test can check
    // that colour mode leaves it unchanged.
    const int grey = (c.r + c.g + c.b) / 3;
    int value = grey;
    int red = c.r;
    int green = c.g;
    int blue = c.b;
    EXPECT_EQ(engine.RGBFilter(value, red, green, blue), c.kept);
    EXPECT_EQ(value, grey);  // colour mode never changes the value
    if (c.kept) {
        EXPECT_EQ(red, c.keptRed);
    } else {
        EXPECT_EQ(red, 0);
        EXPECT_EQ(green, 0);
        EXPECT_EQ(blue, 0);
    }
}

// Traces: red 250 lies inside 200..255, so it is removed; red 100 is below, so it is kept.
// filter_outside swaps both results. Under inverse, 230 becomes 25, inside 0..50, so it is
// removed, while 100 becomes 155 and is kept. A bound of -1 switches its channel off, even when
// only one bound is -1. One active channel inside its window removes the pixel, as blue 20 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, RGBFilterCases,
    ::testing::Values(ColourCase{"RedInsideRemoved", 200, 255, -1, -1, false, false, 250, 0, 0, false, 0},
                      ColourCase{"RedBelowKept", 200, 255, -1, -1, false, false, 100, 255, 255, true, 100},
                      ColourCase{"OutsideKeepsInside", 200, 255, -1, -1, true, false, 250, 0, 0, true, 250},
                      ColourCase{"OutsideRemovesBelow", 200, 255, -1, -1, true, false, 100, 0, 0, false, 0},
                      ColourCase{"InverseTurnsRedInto25", 0, 50, -1, -1, false, true, 230, 0, 0, false, 0},
                      ColourCase{"InverseKeepsInverted", 0, 50, -1, -1, false, true, 100, 0, 0, true, 155},
                      ColourCase{"NoChannelKeepsAll", -1, -1, -1, -1, false, false, 7, 8, 9, true, 7},
                      ColourCase{"HalfBoundIsOff", 10, -1, -1, -1, false, false, 20, 0, 0, true, 20},
                      ColourCase{"EitherChannelRemoves", 0, 50, 0, 50, false, false, 200, 0, 20, false, 0},
                      ColourCase{"NeitherChannelInside", 0, 50, 0, 50, false, false, 200, 0, 200, true, 200}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
