// A real held to an int: truncated toward zero, saturating at the int range, and 0 for a NaN,
// so that no conversion of an out-of-range or undefined value is undefined behaviour.
#pragma once

#include <cmath>
#include <limits>

inline int TruncatedToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
