/*
 * Builds the grey and colour lookup tables by running every possible input through the engine's
 * own tests, together with running counts of kept values that let whole byte ranges be rejected.
 */
#include "PixelTables.h"

#include "ColourWindow.h"

namespace pixel_tables {

GreyTable::GreyTable(const Tracimond& engine) {
    for (int sum = 0; sum < kSums; ++sum) {
        // Sums 765 and 764 both give value 255; GrayFilter may rewrite value, so the weight is its
        // result plus one.
        int value = sum / 3;
        weight_[sum] = engine.GrayFilter(value) ? static_cast<std::uint16_t>(value + 1) : 0;
        // Equal counts at both ends of a range mean no kept sum lies inside it.
        keptBelow_[sum + 1] = static_cast<std::uint16_t>(keptBelow_[sum] + (weight_[sum] != 0 ? 1 : 0));
    }
}

ColourTable::ColourTable(const Tracimond& engine) {
    const KOptions& o = engine.param.options;
    inverse_ = o.inverse;
    const int mins[3] = {o.blue_min, o.green_min, o.red_min};
    const int maxs[3] = {o.blue_max, o.green_max, o.red_max};
    for (int c = 0; c < 3; ++c) {
        const bool active = o.rgb_threshold_mode && colour_window::Active(mins[c], maxs[c]);
        if (active) active_[active_count_++] = c;
        for (int v = 0; v < 256; ++v) {
            // Index v is the raw byte; in inverse mode the window sees 255 - v, as RGBFilter does.
            const int tested = o.inverse ? 255 - v : v;
            const bool removes = active && colour_window::Removes(tested, mins[c], maxs[c], o.filter_outside);
            removes_[c][v] = removes ? 1 : 0;
            passBelow_[c][v + 1] = static_cast<std::uint16_t>(passBelow_[c][v] + (removes ? 0 : 1));
        }
    }
}

}  // namespace pixel_tables
