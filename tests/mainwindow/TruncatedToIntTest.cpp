/*
 * Checks that TruncatedToInt drops the fraction toward zero, clamps values beyond the int range,
 * infinities included, to the nearest end of that range, and turns NaN into 0.
 */
#include "TruncatedToInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TruncatedToInt, TruncatesTowardZeroAndSaturates) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483646.5, kMax - 1},
        {2147483647.0, kMax},
        {1e300, kMax},
        {HUGE_VAL, kMax},
        {-2147483647.5, kMin + 1},
        {-2147483648.0, kMin},
        {-1e300, kMin},
        {-HUGE_VAL, kMin},
        {std::nan(""), 0},
    };
    // Streaming the input value names the failing case, since the table rows have no names of
    // their own.
    for (const auto& c : cases) EXPECT_EQ(TruncatedToInt(c.value), c.expected) << c.value;
}

}  // namespace
