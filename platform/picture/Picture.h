// The picture an image control holds: decoded pixels and the pixel-format code the file's
// header declares (0 empty, 1 = 1 bit, 2 = 4, 3 = 8, 4 = 16 bits 5-5-5, 5 = 16 bits 5-6-5,
// 6 = 24, 7 = 32, 8 = any other layout). It is what the engine reads through PictureSource:
// for codes 6 and 7 the rows hold 3 or 4 bytes a pixel, blue first; for the others Pixel
// gives red in bits 0-7, green 8-15, blue 16-23.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

    // Reads a picture file; its kind follows the file name's extension, in any case:
    //   .bmp             a bitmap (any bit depth and compression the reader knows);
    //   .ico .wmf .emf   picture kinds that are not bitmaps: the picture becomes empty (0 by 0,
    //                    code 0) once the file opens for reading; its content is not examined.
    // Throws EInvalidGraphic with a message naming the file, and leaves *this unchanged, for
    // any other extension (or none), and when the file cannot be opened, is damaged or is too
    // large. The name goes to the system as its bytes.
    void LoadFromFile(const std::string& fileName);
    // The same, with a ceiling of maxPixels (at most MaxPixels) in place of MaxPixels, applied
    // by the same checks: for tools that must keep every picture small, such as a fuzz target.
    void LoadFromFile(const std::string& fileName, std::int64_t maxPixels);

    // A decoded picture from elsewhere (the clipboard): code 6 for 24-bit formats, 7 for
    // 32-bit ones, 1, 3, 4, 5 for mono, 8-bit indexed, 5-5-5 and 5-6-5, otherwise 8.
    // Throws EInvalidGraphic for a picture above MaxPixels.
    static Picture FromImage(const QImage& image);
    // An encoded picture from elsewhere (another program's PNG on the clipboard, say), decoded
    // by the reader that files go through and under the same ceilings: a header that declares
    // more than MaxPixels is refused before anything is decoded. Codes as for FromImage.
    // Nothing when the bytes hold no picture the reader knows; throws EInvalidGraphic for one
    // too large.
    static std::optional<Picture> FromEncoded(const QByteArray& bytes);

    bool Empty() const { return image_.isNull(); }
    // The pixels for display.
    const QImage& Image() const { return image_; }

    int Width() const override;
    int Height() const override;
    int PixelFormat() const override { return code_; }
    // Null for codes other than 6 and 7 or a row outside the picture.
    const std::uint8_t* ScanLine(int row) const override;
    // 0 outside the picture. A palette index beyond the colour table reads as black.
    std::uint32_t Pixel(int x, int row) const override;
    // Pixel's colours for a whole row, decoded straight from the row's bytes for the formats
    // the BMP reader gives (1-bit, indexed and 32-bit rows).
    void PixelRow(int row, std::uint8_t* bgr) const override;

private:
    Picture(QImage image, int code);
    void LoadBitmap(const std::string& fileName, std::int64_t maxPixels);
    static Picture Convert(const QImage& image);
    // Colours of palette indices 0..255 as Pixel gives them; black past the colour table.
    void MakePalette();
    QImage image_;
    int code_ = 0;
    std::vector<std::uint32_t> palette_;
    std::vector<std::uint32_t> paletteBgr_;  // the same colours as bytes blue, green, red, 0
    // For larger 8-bit pictures: the six bytes of two neighbouring pixels, by the pair's two indices read
    // as one little-endian 16-bit number. Shared between copies of the picture.
    std::shared_ptr<const std::vector<std::uint64_t>> pairs_;
};

// The code a BMP file header declares, from its first bytes (at least the file header, the
// info header and, for bit fields, the three masks); -1 when they are not a BMP header.
int BmpPixelFormatCode(const unsigned char* data, std::size_t size);

}  // namespace picture
