// Writes the BMP fuzzer's seed corpus: one small file for each bit depth and compression the
// loader distinguishes. Usage: bmp_corpus_writer FOLDER
#include <cstdio>
#include <string>

#include "BmpWriter.h"

namespace {

bool WriteFile(const std::string& name, const std::string& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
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
    };
    const Seed seeds[] = {
        {"mono.bmp", {5, 3, 1, 0, {}, {0x000000, 0xFFFFFF}, false}, false},
        {"4bit.bmp", {5, 3, 4, 0, {}, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, false}, false},
        {"8bit.bmp", {4, 4, 8, 0, {}, {0x000000, 0x808080, 0xFFFFFF}, false}, false},
        {"rle8.bmp", {4, 3, 8, 1, {}, {0x000000, 0xFFFFFF}, false}, false},
        {"555.bmp", {3, 3, 16, 0, {}, {}, false}, true},
        {"565.bmp", {3, 3, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, false}, true},
        {"24bit.bmp", {3, 2, 24, 0, {}, {}, false}, true},
        {"32bit-topdown.bmp", {2, 3, 32, 0, {}, {}, true}, true},
    };
    const std::string folder = argv[1];
    for (const Seed& seed : seeds) {
        const std::string bytes = seed.colour ? bmptest::MakeBmp(seed.layout, colours) : bmptest::MakeBmp(seed.layout, pattern);
        if (!WriteFile(folder + "/" + seed.name, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
