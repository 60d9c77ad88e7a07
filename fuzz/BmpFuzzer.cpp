// Feeds arbitrary bytes to the BMP loader as a file, then hands any picture it accepts to a
// fresh engine, which copies every pixel through PictureSource.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Picture.h"
#include "Tracimo.h"

namespace {

// In memory where the system has a RAM file system, so each input costs no disk writes.
const std::string& FuzzFileName() {
    static const std::string name = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/tracimond-bmp-fuzz-" + std::to_string(getpid()) + ".bmp";
    return name;
}

bool WriteInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(FuzzFileName().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Inputs whose header declares more than about a megapixel are passed over: large pictures
// run the same code as small ones, only slower, and would cut the executions a second.
constexpr std::int64_t kMostPixels = 1 << 20;

std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

bool DeclaresLargePicture(const std::uint8_t* data, std::size_t size) {
    if (size < 18) return false;
    const std::uint32_t infoSize = Read32(data + 14);
    std::int64_t width = 0, height = 0;
    if (infoSize == 12 && size >= 22) {
        width = data[18] | (data[19] << 8);
        height = data[20] | (data[21] << 8);
    } else if (size >= 26) {
        width = std::llabs(static_cast<std::int32_t>(Read32(data + 18)));
        height = std::llabs(static_cast<std::int32_t>(Read32(data + 22)));
    }
    return width * height > kMostPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (DeclaresLargePicture(data, size)) return 0;
    if (!WriteInput(data, size)) std::abort();

    picture::Picture picture;
    try {
        picture.LoadFromFile(FuzzFileName());
    } catch (const picture::EInvalidGraphic&) {
        if (!picture.Empty()) std::abort();  // a refused file must leave the picture as it was
        return 0;
    }
    if (std::int64_t(picture.Width()) * picture.Height() > kMostPixels) return 0;
    const int code = picture.PixelFormat();
    if (code < 0 || code > 8 || picture.Width() <= 0 || picture.Height() <= 0) std::abort();

    Tracimond engine;
    bool reported = false;
    engine.SetMessageReporter([&](const std::string&, const std::string&) { reported = true; });
    if (!engine.LoadImage(picture)) return 0;
    if (engine.image_info_valid && !reported) {
        // Every pixel reached the planes; spot-check the last one against the source.
        const int x = picture.Width() - 1, row = picture.Height() - 1;
        const std::uint8_t* plane = engine.RGBRow(row) + 3 * x;
        std::uint32_t colour = 0;
        if (code == 6 || code == 7) {
            const std::uint8_t* source = picture.ScanLine(row) + (code == 6 ? 3 : 4) * x;
            colour = source[2] | (source[1] << 8) | (source[0] << 16);
        } else {
            colour = picture.Pixel(x, row);
        }
        if (plane[2] != (colour & 255) || plane[1] != ((colour >> 8) & 255) || plane[0] != ((colour >> 16) & 255))
            std::abort();
    }
    return 0;
}
