// A rendered preview: rows top first, 3 bytes a pixel (blue, green, red), row j at 3 * width * j.
#pragma once

#include <cstdint>
#include <vector>

struct PreviewBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;
};
