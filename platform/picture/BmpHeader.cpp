/*
 * Reads a BMP's header bytes and returns a pixel-format code: -1 for bytes that are no BMP or end
 * inside a field it reads, else 1 to 8 from the bit depth, and for 16 bits from compression and
 * colour masks. Picture::LoadBitmap refuses -1 and converts pixels to suit the code.
 */
#include <cstdint>

#include "Picture.h"

namespace picture {
namespace {

// Little-endian reads, as BMP stores its fields; callers check the bytes exist first.
std::uint32_t U16(const unsigned char* p) { return p[0] | (std::uint32_t(p[1]) << 8); }
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr std::size_t kFileHeader = 14;

}  // namespace

int BmpPixelFormatCode(const unsigned char* data, std::size_t size) {
    if (!data || size < kFileHeader + 4 || data[0] != 'B' || data[1] != 'M') return -1;
    const std::uint32_t infoSize = U32(data + kFileHeader);
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    if (infoSize == 12) {  // core header: 16-bit sizes, no compression
        if (size < kFileHeader + 12) return -1;
        bits = U16(data + kFileHeader + 10);
    } else if (infoSize >= 16) {
        // A header of 20 bytes or more also gives the compression; a shorter one counts as
        // uncompressed.
        if (size < kFileHeader + 16) return -1;
        bits = U16(data + kFileHeader + 14);
        if (infoSize >= 20) {
            if (size < kFileHeader + 20) return -1;
            compression = U32(data + kFileHeader + 16);
        }
    } else {
        return -1;
    }
    switch (bits) {
    case 1:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 16: {
        if (compression == kRgb) return 4;
        if (compression != kBitFields && compression != kAlphaBitFields) return 8;
        // The colour masks follow the 40-byte part of the header (inside it for V4 and V5).
        const std::size_t masks = kFileHeader + 40;
        if (size < masks + 12) return -1;
        const std::uint32_t r = U32(data + masks), g = U32(data + masks + 4),
                            b = U32(data + masks + 8);
        // Example: masks 0xF800, 0x07E0, 0x001F give 5; the 5-5-5 masks give 4, like uncompressed
        // 16-bit.
        if (r == 0x7C00 && g == 0x03E0 && b == 0x001F) return 4;
        if (r == 0xF800 && g == 0x07E0 && b == 0x001F) return 5;
        return 8;
    }
    case 24:
        return 6;
    case 32:
        return 7;
    default:
        return 8;
    }
}

}  // namespace picture
