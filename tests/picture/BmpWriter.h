// Builds small BMP files in memory, so the tests need no binary fixtures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bmptest {

struct BmpSpec {
    int width = 2;
    int height = 2;
    int bits = 24;
    std::uint32_t compression = 0;          // 0 BI_RGB, 1 RLE8, 2 RLE4 (needs data), 3 BI_BITFIELDS
    std::vector<std::uint32_t> masks;       // red, green, blue for BI_BITFIELDS; a fourth, alpha,
                                            // makes the header a 124-byte V5 one holding all four
    std::vector<std::uint32_t> palette;     // 0x00RRGGBB entries for 1, 4 and 8 bits
    bool topDown = false;
    std::string data;                       // pixel bytes as stored, used in place of value when set
};

inline void Put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// value(x, y) gives the stored value of pixel x in row y (0 = top): a palette index, a 16-bit
// word, 0x00RRGGBB for 24 bits, 0xAARRGGBB for 32 (the fourth byte stored as given).
inline std::string MakeBmp(const BmpSpec& layout,
                           const std::function<std::uint32_t(int x, int y)>& value) {
    std::string pixels;
    if (!layout.data.empty()) {
        pixels = layout.data;
    } else if (layout.compression == 1) {  // RLE8: every pixel as a run of one, then end of line
        for (int row = layout.height - 1; row >= 0; --row) {
            for (int x = 0; x < layout.width; ++x) {
                pixels.push_back(1);
                pixels.push_back(static_cast<char>(value(x, row)));
            }
            pixels.push_back(0);
            pixels.push_back(0);
        }
        pixels.push_back(0);
        pixels.push_back(1);
    } else {
        const int rowBytes = ((layout.width * layout.bits + 31) / 32) * 4;
        for (int i = 0; i < layout.height; ++i) {
            const int row = layout.topDown ? i : layout.height - 1 - i;
            std::string line(static_cast<std::size_t>(rowBytes), '\0');
            for (int x = 0; x < layout.width; ++x) {
                const std::uint32_t v = value(x, row);
                switch (layout.bits) {
                case 1:
                    if (v) line[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
                    break;
                case 4:
                    line[static_cast<std::size_t>(x / 2)] |=
                        static_cast<char>(x % 2 ? (v & 0xF) : (v & 0xF) << 4);
                    break;
                case 8:
                    line[static_cast<std::size_t>(x)] = static_cast<char>(v);
                    break;
                case 16:
                    line[static_cast<std::size_t>(2 * x)] = static_cast<char>(v & 0xFF);
                    line[static_cast<std::size_t>(2 * x + 1)] = static_cast<char>(v >> 8);
                    break;
                case 24:
                case 32: {
                    const std::size_t at = static_cast<std::size_t>(x * layout.bits / 8);
                    line[at] = static_cast<char>(v & 0xFF);            // blue
                    line[at + 1] = static_cast<char>((v >> 8) & 0xFF);  // green
                    line[at + 2] = static_cast<char>((v >> 16) & 0xFF); // red
                    if (layout.bits == 32) line[at + 3] = static_cast<char>(v >> 24);
                    break;
                }
                }
            }
            pixels += line;
        }
    }
    const bool v5 = layout.masks.size() == 4;
    std::string info;
    Put32(info, v5 ? 124 : 40);
    Put32(info, static_cast<std::uint32_t>(layout.width));
    Put32(info, static_cast<std::uint32_t>(layout.topDown ? -layout.height : layout.height));
    Put16(info, 1);
    Put16(info, static_cast<std::uint32_t>(layout.bits));
    Put32(info, layout.compression);
    Put32(info, static_cast<std::uint32_t>(pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, static_cast<std::uint32_t>(layout.palette.size()));
    Put32(info, 0);
    for (std::uint32_t m : layout.masks) Put32(info, m);
    if (v5) {
        Put32(info, 0x73524742);                 // colour space "sRGB"
        info.append(36 + 12, '\0');              // end points and gamma, unused for sRGB
        Put32(info, 4);                          // rendering intent: pictures
        info.append(12, '\0');                   // no profile; reserved
    }
    for (std::uint32_t c : layout.palette) Put32(info, c);
    std::string file = "BM";
    const std::uint32_t offset = 14 + static_cast<std::uint32_t>(info.size());
    Put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + info + pixels;
}

}  // namespace bmptest
