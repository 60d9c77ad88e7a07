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
    // The colours Pixel gives for stored row `row`, as 3 bytes a pixel (blue, green, red) into
    // `bgr`, which holds Width() pixels. A picture that decodes whole rows faster overrides it.
    virtual void PixelRow(int row, std::uint8_t* bgr) const {
        const int width = Width();
        for (int x = 0; x < width; ++x, bgr += 3) {
            const std::uint32_t c = Pixel(x, row);
            bgr[0] = static_cast<std::uint8_t>((c >> 16) & 255);
            bgr[1] = static_cast<std::uint8_t>((c >> 8) & 255);
            bgr[2] = static_cast<std::uint8_t>(c & 255);
        }
    }
};
