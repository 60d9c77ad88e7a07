// Preview of the scan area as the recognition windows see it, the area's top row first.
#include <cstring>

#include "PixelTables.h"
#include "Tracimo.h"

namespace {

// Mode 0: kept black on white; mode 1: kept in grey on white; mode 2: kept in colour on black.
template <int Mode, class Table>
inline void RenderPixel(const Table& table, const std::uint8_t* src, std::uint8_t* dst) {
    const int weight = table.Weight(src);
    if constexpr (Mode == 2) {
        // The colour test hands the channels back inverted in inverse mode; turned back, the
        // pixel shows in its own colour either way.
        if (weight != 0) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        } else {
            dst[0] = dst[1] = dst[2] = 0;
        }
        return;
    }
    std::uint8_t shade = 255;
    if (weight != 0) shade = Mode == 0 ? 0 : static_cast<std::uint8_t>(table.Shade(src, weight));
    dst[0] = dst[1] = dst[2] = shade;
}

// Fills the bytes of removed pixels. The runs are whole blocks (a multiple of 48 bytes), short
// enough that a call to memset for each would cost more than the stores.
inline void FillRemoved(std::uint8_t* dst, std::uint8_t value, std::size_t bytes) {
#if defined(__SSE2__)
    if (bytes % 16 == 0) {
        const __m128i v = _mm_set1_epi8(static_cast<char>(value));
        for (std::size_t i = 0; i < bytes; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        return;
    }
#endif
    std::memset(dst, value, bytes);
}

template <int Mode, class Table>
void Render(const Tracimond& engine, const Table& table, int top, int rows, int firstCol, int cols, std::uint8_t* out) {
    const std::uint8_t removed = Mode == 2 ? 0 : 255;
    const std::size_t outStride = 3 * static_cast<std::size_t>(cols);
    for (int j = 0; j < rows; ++j) {
        const std::uint8_t* src = engine.RGBRow(top + j) + 3 * static_cast<std::size_t>(firstCol);
        std::uint8_t* dst = out + outStride * static_cast<std::size_t>(j);
        pixel_tables::SplitRow(
            table, src, cols,
            [&](int from, int n) {
                for (int i = from; i < from + n; ++i) {
                    const std::size_t at = 3 * static_cast<std::size_t>(i);
                    RenderPixel<Mode>(table, src + at, dst + at);
                }
            },
            [&](int from, int n) {
                FillRemoved(dst + 3 * static_cast<std::size_t>(from), removed, 3 * static_cast<std::size_t>(n));
            });
    }
}

template <class Table>
void RenderMode(const Tracimond& engine, int mode, int top, int rows, int firstCol, int cols, std::uint8_t* out) {
    const Table table(engine);
    switch (mode) {
        case 0:
            Render<0>(engine, table, top, rows, firstCol, cols, out);
            break;
        case 1:
            Render<1>(engine, table, top, rows, firstCol, cols, out);
            break;
        default:
            Render<2>(engine, table, top, rows, firstCol, cols, out);
            break;
    }
}

}  // namespace

bool Tracimond::FilterImage(PreviewBuffer& target, int mode) const {
    if (mode < 0 || mode > 2 || !AreaWithinPlanes()) return false;
    const KCoordinates& c = param.coordinates;
    const int W = param.image.width;
    const int H = param.image.height;
    if (!(0 <= c.start_x && c.start_x <= c.end_x && c.end_x < W && 0 <= c.start_y && c.start_y <= c.end_y &&
          c.end_y < H))
        return false;

    const int cols = c.end_x - c.start_x + 1;
    const int rows = c.end_y - c.start_y + 1;
    const int top = H - c.end_y - 1;
    const std::size_t bytes = 3 * static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    // The caller does not look at the result, so a shortage is reported here. A block of the
    // same size is kept, so previews of one area touch no fresh memory; a failed resize leaves
    // the target as it was.
    if (!target.bgr.Resize(bytes)) {
        ReportNoMemory();
        return false;
    }
    target.width = cols;
    target.height = rows;
    if (param.options.rgb_threshold_mode)
        RenderMode<pixel_tables::ColourTable>(*this, mode, top, rows, c.start_x, cols, target.bgr.data());
    else
        RenderMode<pixel_tables::GreyTable>(*this, mode, top, rows, c.start_x, cols, target.bgr.data());
    return true;
}
