// Lookup tables that give the recognition windows' verdict on a pixel from its three bytes with
// integer work only. They are built once per scan or preview from the engine's own tests, so
// they decide exactly as GrayFilter and RGBFilter do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Tracimo.h"

namespace pixel_tables {

// R + G + B runs over 0..765.
constexpr int kSums = 766;

// Grey test: the verdict depends only on the byte sum.
class GreyTable {
public:
    explicit GreyTable(const Tracimond& engine);

    // value + 1 of a kept pixel (the scan's weight), 0 for a removed one.
    int Weight(const std::uint8_t* bgr) const { return weight_[bgr[0] + bgr[1] + bgr[2]]; }
    // Grey shade of a kept pixel in the grey preview: 255 - value.
    int Shade(const std::uint8_t* bgr, int weight) const {
        (void)bgr;
        return 256 - weight;
    }
    bool CanReject() const { return true; }
    // False when no pixel whose bytes all lie within lo..hi can be kept.
    bool MayKeep(int lo, int hi) const { return keptBelow_[3 * hi + 1] != keptBelow_[3 * lo]; }

private:
    std::array<std::uint16_t, kSums> weight_{};
    std::array<std::uint16_t, kSums + 1> keptBelow_{};  // kept sums below the index
};

// Colour test: each active channel removes by its own table; a kept pixel's value is its grey.
class ColourTable {
public:
    explicit ColourTable(const Tracimond& engine);

    int Weight(const std::uint8_t* bgr) const {
        if (removes_[0][bgr[0]] | removes_[1][bgr[1]] | removes_[2][bgr[2]]) return 0;
        return (bgr[0] + bgr[1] + bgr[2]) / 3 + 1;
    }
    // Grey shade of a kept pixel in the grey preview: the grey of the channels as the test
    // leaves them (inverted in inverse mode).
    int Shade(const std::uint8_t* bgr, int weight) const {
        (void)weight;
        const int sum = bgr[0] + bgr[1] + bgr[2];
        return inverse_ ? (765 - sum) / 3 : sum / 3;
    }
    bool CanReject() const { return active_count_ > 0; }
    bool MayKeep(int lo, int hi) const {
        for (int i = 0; i < active_count_; ++i) {
            const auto& below = passBelow_[active_[i]];
            if (below[hi + 1] == below[lo]) return false;
        }
        return true;
    }

private:
    std::array<std::array<std::uint8_t, 256>, 3> removes_{};     // blue, green, red
    std::array<std::array<std::uint16_t, 257>, 3> passBelow_{};  // values that pass, below the index
    std::array<int, 3> active_{};
    int active_count_ = 0;
    bool inverse_ = false;
};

// Pixels per block: a block whose bytes all lie where no pixel can be kept is passed over whole.
constexpr int kBlockPixels = 16;
// Blocks per stretch, tested together first, since most of a graph is background.
constexpr int kStretchBlocks = 4;

struct ByteRange {
    int lo;
    int hi;
};

// Smallest and largest byte of `Blocks` blocks (48 bytes each).
template <int Blocks>
inline ByteRange BlockRange(const std::uint8_t* p) {
#if defined(__SSE2__)
    const auto load = [p](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)); };
    __m128i mn = load(0);
    __m128i mx = mn;
    for (int i = 1; i < 3 * Blocks; ++i) {
        const __m128i v = load(i);
        mn = _mm_min_epu8(mn, v);
        mx = _mm_max_epu8(mx, v);
    }
    mn = _mm_min_epu8(mn, _mm_srli_si128(mn, 8));
    mx = _mm_max_epu8(mx, _mm_srli_si128(mx, 8));
    // Low half: the minima; high half: 255 - the maxima, so one min reduction serves both.
    __m128i v = _mm_unpacklo_epi64(mn, _mm_xor_si128(mx, _mm_set1_epi8(-1)));
    v = _mm_min_epu8(v, _mm_srli_epi64(v, 32));
    v = _mm_min_epu8(v, _mm_srli_epi64(v, 16));
    v = _mm_min_epu8(v, _mm_srli_epi64(v, 8));
    return {_mm_cvtsi128_si32(v) & 255, 255 - (_mm_extract_epi16(v, 4) & 255)};
#else
    int lo = 255;
    int hi = 0;
    for (int i = 0; i < 3 * kBlockPixels * Blocks; ++i) {
        lo = p[i] < lo ? p[i] : lo;
        hi = p[i] > hi ? p[i] : hi;
    }
    return {lo, hi};
#endif
}

// Splits the `cols` pixels of one row into runs: rejected(i, n) for pixels i..i+n-1 of which
// none can be kept, candidate(i, n) for pixels that must be tested one by one. Runs come left
// to right.
template <class Table, class Candidate, class Rejected>
inline void SplitRow(const Table& table, const std::uint8_t* row, int cols, Candidate&& candidate,
                     Rejected&& rejected) {
    int i = 0;
    if (table.CanReject()) {
        constexpr int kStretch = kStretchBlocks * kBlockPixels;
        for (; i + kStretch <= cols; i += kStretch) {
            const ByteRange stretch = BlockRange<kStretchBlocks>(row + 3 * static_cast<std::size_t>(i));
            if (!table.MayKeep(stretch.lo, stretch.hi)) {
                rejected(i, kStretch);
                continue;
            }
            for (int b = i; b < i + kStretch; b += kBlockPixels) {
                const ByteRange block = BlockRange<1>(row + 3 * static_cast<std::size_t>(b));
                if (table.MayKeep(block.lo, block.hi))
                    candidate(b, kBlockPixels);
                else
                    rejected(b, kBlockPixels);
            }
        }
        for (; i + kBlockPixels <= cols; i += kBlockPixels) {
            const ByteRange block = BlockRange<1>(row + 3 * static_cast<std::size_t>(i));
            if (table.MayKeep(block.lo, block.hi))
                candidate(i, kBlockPixels);
            else
                rejected(i, kBlockPixels);
        }
    }
    if (i < cols) candidate(i, cols - i);
}

}  // namespace pixel_tables
