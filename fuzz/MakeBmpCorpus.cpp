// Writes the BMP fuzzer's seed corpus: one small file for each bit depth and compression the
// loader distinguishes, and one 8-bit picture large enough for the loader's two-pixel lookup.
// Usage: bmp_corpus_writer FOLDER
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BmpFuzzLimits.h"
#include "BmpWriter.h"

namespace {

bool WriteFile(const std::string& name, const std::string& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The file with its header's first reserved word set so that the fuzz target lets it be large.
std::string LetLarge(std::string bytes) {
    for (std::uint32_t reserved = 0; reserved < 65536; ++reserved) {
        bytes[6] = static_cast<char>(reserved & 0xFF);
        bytes[7] = static_cast<char>(reserved >> 8);
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (bmpfuzz::MayBeLarge(data, bytes.size())) return bytes;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    using bmptest::BmpSpec;
    const auto pattern = [](int x, int y) { return static_cast<std::uint32_t>((x * 7 + y * 3) & 1); };
    const auto colours = [](int x, int y) { return static_cast<std::uint32_t>(0x102030 * (x + 1) + 0x050403 * y); };
    struct Seed {
        const char* name;
        BmpSpec layout;
        bool colour;
        bool large;  // let through as large by the fuzz target
    };
    // Run-length data the writer does not make itself: runs, absolute runs, a move (RLE4) and
    // the end of the picture; pixels the data leaves out are index 0.
    const std::string rle4("\x05\x12\x00\x00" "\x00\x05\x12\x34\x50\x00\x00\x00"
                           "\x00\x02\x01\x00\x03\x33\x00\x01", 20);
    const std::string rle8("\xFF\x01\x00\x00" "\x00\x03\x02\x00\x03\x00" "\x05\x02\x00\x01", 14);
    const std::vector<std::uint32_t> fourColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const BmpSpec rle4Layout{5, 3, 4, 2, {}, fourColours, false, rle4};
    const BmpSpec largeLayout{512, 512, 8, 1, {}, fourColours, false, rle8};
    const Seed seeds[] = {
        {"mono.bmp", {5, 3, 1, 0, {}, {0x000000, 0xFFFFFF}, false, {}}, false, false},
        {"4bit.bmp", {5, 3, 4, 0, {}, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, false, {}}, false, false},
        {"8bit.bmp", {4, 4, 8, 0, {}, {0x000000, 0x808080, 0xFFFFFF}, false, {}}, false, false},
        {"rle8.bmp", {4, 3, 8, 1, {}, {0x000000, 0xFFFFFF}, false, {}}, false, false},
        {"555.bmp", {3, 3, 16, 0, {}, {}, false, {}}, true, false},
        {"565.bmp", {3, 3, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, false, {}}, true, false},
        {"24bit.bmp", {3, 2, 24, 0, {}, {}, false, {}}, true, false},
        {"32bit-topdown.bmp", {2, 3, 32, 0, {}, {}, true, {}}, true, false},
        {"rle4.bmp", rle4Layout, false, false},
        {"555-fields.bmp", {3, 3, 16, 3, {0x7C00, 0x03E0, 0x001F}, {}, false, {}}, true, false},
        {"rle8-large.bmp", largeLayout, false, true},
    };
    const std::string folder = argv[1];
    for (const Seed& seed : seeds) {
        std::string bytes = seed.colour ? bmptest::MakeBmp(seed.layout, colours) : bmptest::MakeBmp(seed.layout, pattern);
        if (seed.large) bytes = LetLarge(bytes);
        if (bytes.empty() || !WriteFile(folder + "/" + seed.name, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
