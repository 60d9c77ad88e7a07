// How large a picture the BMP fuzz target lets the loader take. Shared with the seed-corpus
// writer, which makes a large 8-bit seed that MayBeLarge lets through.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bmpfuzz {

// The loader refuses pictures above the limit through the same checks that hold the program to
// picture::MaxPixels, so every size check still runs on the declared sizes. Small pictures run
// the same code as large ones; kept small, each input's buffers are reused memory instead of
// fresh pages, and its pixel loops stay short.
constexpr std::int64_t kMostPixels = 1 << 12;

// 4- and 8-bit pictures of 2^18 pixels and more are the only ones for which the loader builds its
// two-pixel lookup. One such picture costs as much as a hundred small ones, so only one input in
// 64 of those depths, picked by a hash of its bytes, may be that large: the path stays in reach
// at a small share of the time, and mutating an input picks anew.
constexpr std::int64_t kMostLargePixels = 1 << 18;

inline bool MayBeLarge(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash % 64 == 0;
}

}  // namespace bmpfuzz
