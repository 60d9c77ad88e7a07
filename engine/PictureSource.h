// What the engine reads of a picture: its size, pixel-format code and pixels.
#pragma once

#include <cstdint>

class PictureSource {
public:
    virtual ~PictureSource() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Pixel-format code 0..8: 1 = 1 bit, 2 = 4, 3 = 8, 4 = 15, 5 = 16, 6 = 24, 7 = 32 bits.
    virtual int PixelFormat() const = 0;
    // Bytes of stored row `row` (0 = top) for codes 6 and 7: 3 or 4 bytes a pixel, blue first.
    virtual const std::uint8_t* ScanLine(int row) const = 0;
    // Colour of one pixel for the other codes: red in bits 0-7, green 8-15, blue 16-23.
    virtual std::uint32_t Pixel(int x, int row) const = 0;
};
