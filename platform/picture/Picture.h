// The picture an image control holds: decoded pixels and the pixel-format code the file's
// header declares (0 empty, 1 = 1 bit, 2 = 4, 3 = 8, 4 = 16 bits 5-5-5, 5 = 16 bits 5-6-5,
// 6 = 24, 7 = 32, 8 = any other layout). It is what the engine reads through PictureSource:
// for codes 6 and 7 the rows hold 3 or 4 bytes a pixel, blue first; for the others Pixel
// gives red in bits 0-7, green 8-15, blue 16-23.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "PictureSource.h"

namespace picture {

// A file that is not a readable bitmap, or a picture too large to hold.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pictures above this many pixels are refused before decoding.
constexpr std::int64_t MaxPixels = 100'000'000;

class Picture : public PictureSource {
public:
    Picture() = default;  // empty: 0 by 0, code 0

    // Reads a BMP file (any bit depth and compression the reader knows). Throws
    // EInvalidGraphic with a message naming the file, and leaves *this unchanged, when the
    // file cannot be read, is damaged or is too large. The name goes to the system as its bytes.
    void LoadFromFile(const std::string& fileName);

    // A decoded picture from elsewhere (the clipboard): code 6 for 24-bit formats, 7 for
    // 32-bit ones, 1, 3, 4, 5 for mono, 8-bit indexed, 5-5-5 and 5-6-5, otherwise 8.
    // Throws EInvalidGraphic for a picture above MaxPixels.
    static Picture FromImage(const QImage& image);

    bool Empty() const { return image_.isNull(); }
    // The pixels for display.
    const QImage& Image() const { return image_; }

    int Width() const override;
    int Height() const override;
    int PixelFormat() const override { return code_; }
    // Null for codes other than 6 and 7 or a row outside the picture.
    const std::uint8_t* ScanLine(int row) const override;
    // 0 outside the picture.
    std::uint32_t Pixel(int x, int row) const override;

private:
    Picture(QImage image, int code);
    void Load(const std::string& fileName);
    static Picture Convert(const QImage& image);
    QImage image_;
    int code_ = 0;
};

// The code a BMP file header declares, from its first bytes (at least the file header, the
// info header and, for bit fields, the three masks); -1 when they are not a BMP header.
int BmpPixelFormatCode(const unsigned char* data, std::size_t size);

}  // namespace picture
