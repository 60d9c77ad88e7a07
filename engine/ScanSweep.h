// The row sweep shared by the scan and the preview: the area's rows top to bottom, each row's
// columns left to right, so every column group sees its pixels in the order a group-by-group
// walk would. Blocks that cannot hold a kept pixel are passed over whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PixelTables.h"
#include "Tracimo.h"

namespace scan_sweep {

struct Area {
    int rowTop;    // first stored row
    int rowEnd;    // one past the last stored row
    int firstCol;  // first column
    int cols;      // number of columns
};

// Calls visit(row, i, weight) for every kept pixel, i counted from firstCol.
template <class Table, class Visit>
inline void ForEachKept(const Tracimond& engine, const Table& table, const Area& area, Visit&& visit) {
    for (int r = area.rowTop; r < area.rowEnd; ++r) {
        const std::uint8_t* row = engine.RGBRow(r) + 3 * static_cast<std::size_t>(area.firstCol);
        pixel_tables::SplitRow(
            table, row, area.cols,
            [&](int from, int n) {
                for (int i = from; i < from + n; ++i) {
                    const int weight = table.Weight(row + 3 * static_cast<std::size_t>(i));
                    if (weight != 0) visit(r, i, weight);
                }
            },
            [](int, int) {});
    }
}

}  // namespace scan_sweep
