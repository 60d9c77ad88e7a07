// A rendered preview: rows top first, 3 bytes a pixel (blue, green, red), row j at 3 * width * j.
#pragma once

#include "LargeBlock.h"

struct PreviewBuffer {
    int width = 0;
    int height = 0;
    LargeBlock bgr;  // kept between renders of the same size
};
