// Feeds arbitrary bytes to the BMP loader as a file, then hands any picture it accepts to a
// fresh engine, which copies every pixel through PictureSource, and checks the copy.
#include <unistd.h>

#include <QImage>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BmpFuzzLimits.h"
#include "Picture.h"
#include "Tracimo.h"

namespace {

// The pixel ceiling for one input: bmpfuzz::kMostLargePixels for the few indexed inputs that
// MayBeLarge picks, bmpfuzz::kMostPixels for the rest.
std::int64_t MostPixelsFor(const std::uint8_t* data, std::size_t size) {
    const int code = picture::BmpPixelFormatCode(data, size);
    return (code == 2 || code == 3) && bmpfuzz::MayBeLarge(data, size) ? bmpfuzz::kMostLargePixels
                                                                        : bmpfuzz::kMostPixels;
}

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

void Check(bool condition) {
    if (!condition) std::abort();
}

// Each pixel of a row of the planes holds the source's colour as blue, green, red.
void CheckRow(const Tracimond& engine, const picture::Picture& picture, int row) {
    const int code = picture.PixelFormat();
    const std::uint8_t* plane = engine.RGBRow(row);
    const std::uint8_t* source = picture.ScanLine(row);
    Check((code == 6 || code == 7) == (source != nullptr));
    for (int x = 0; x < picture.Width(); ++x, plane += 3) {
        std::uint32_t colour = 0;
        if (source) {
            const std::uint8_t* at = source + (code == 6 ? 3 : 4) * x;
            colour = at[2] | (at[1] << 8) | (at[0] << 16);
        } else {
            colour = picture.Pixel(x, row);
        }
        Check(plane[2] == (colour & 255) && plane[1] == ((colour >> 8) & 255) &&
              plane[0] == ((colour >> 16) & 255));
    }
}

// Every row of a small picture; of a larger one, rows spread over it, about
// bmpfuzz::kMostPixels pixels in all, and the last row.
void CheckPlanes(const Tracimond& engine, const picture::Picture& picture) {
    const int height = picture.Height();
    const std::int64_t pixels = std::int64_t(picture.Width()) * height;
    const int step = static_cast<int>(std::max<std::int64_t>(1, pixels / bmpfuzz::kMostPixels));
    for (int row = 0; row < height; row += step) CheckRow(engine, picture, row);
    if ((height - 1) % step != 0) CheckRow(engine, picture, height - 1);
}

// What each input is loaded over, so that a refusal can be seen to keep it.
const picture::Picture& Previous() {
    static const picture::Picture previous = [] {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(0x123456);
        return picture::Picture::FromImage(image);
    }();
    return previous;
}

}  // namespace

// Qt's image reader warns about every damaged file it meets; the run's log shows only findings.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!WriteInput(data, size)) std::abort();

    const std::int64_t mostPixels = MostPixelsFor(data, size);
    picture::Picture picture = Previous();
    try {
        picture.LoadFromFile(FuzzFileName(), mostPixels);
    } catch (const picture::EInvalidGraphic&) {
        // A refused file leaves the picture as it was.
        Check(picture.Image().cacheKey() == Previous().Image().cacheKey() &&
              picture.PixelFormat() == Previous().PixelFormat());
        return 0;
    }
    const int code = picture.PixelFormat();
    Check(code >= 1 && code <= 8 && picture.Width() > 0 && picture.Height() > 0);
    Check(std::int64_t(picture.Width()) * picture.Height() <= mostPixels);

    Tracimond engine;
    bool reported = false;
    engine.SetMessageReporter([&](const std::string&, const std::string&) { reported = true; });
    Check(engine.LoadImage(picture) && !reported);
    Check(engine.image_info_valid == (picture.Width() >= 2 && picture.Height() >= 2));
    Check(engine.rgb_allocated == engine.image_info_valid);
    if (engine.image_info_valid) CheckPlanes(engine, picture);
    return 0;
}
