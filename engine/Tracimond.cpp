// Engine life cycle, the copy of the picture into the planes, and the parameter exchange.
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "EngineLimits.h"
#include "Tracimo.h"

namespace {

// Made once up front, so reporting a memory shortage needs no memory of its own.
const std::string kProgramError = "Program Error";
const std::string kNoMemory = "Could not allocate memory!";
const std::string kNoPlanes = "Unable to create a dynamic RGB array";

// A fresh engine's records hold no texts until the first SetParameters fills them.
void ClearTexts(KParameters& p) {
    p.version.clear();
    p.image.file_path.clear();
    p.decimal_symbol.clear();
    p.delimiter.clear();
    p.labels = KLabels{"", "", "", "", "", ""};
}

}  // namespace

Tracimond::Tracimond() : version("2.1.1") {
    ClearTexts(param);
    ClearTexts(image_info);
    ResetImageInfo();
    capacity = -1;
    count = -1;
    points_allocated = false;
    missing_mode = false;
}

Tracimond::~Tracimond() {
    DeleteDataArray();
    DeleteRGBArray();
}

void Tracimond::SetMessageReporter(MessageReporter reporter) { reporter_ = std::move(reporter); }

void Tracimond::Report(const std::string& text, const std::string& caption) const {
    if (!reporter_) return;
    try {
        reporter_(text, caption);
    } catch (const std::bad_alloc&) {
        // A box that cannot be shown for want of memory is lost; the failure is still returned.
    }
}

void Tracimond::ReportNoMemory() const { Report(kNoMemory, kProgramError); }

void Tracimond::ResetImageInfo() {
    image_info_valid = false;
    // Normally no planes exist here; should some, they go too, so the flag never lies.
    rgb_allocated = false;
    std::vector<std::uint8_t>().swap(rgb);
    param.version = version;
    image_info.image.width = -1;
    image_info.image.height = -1;
    image_info.image.bits_per_pixel = -1;
    rgb_rows = -1;
    rgb_cols = -1;
}

void Tracimond::ReadImageInfo(const PictureSource& picture) {
    ResetImageInfo();
    const int width = picture.Width();
    const int height = picture.Height();
    const int format = picture.PixelFormat();
    if (width >= 2 && height >= 2) {
        image_info.image.width = width;
        image_info.image.height = height;
        image_info.image.bits_per_pixel = format;
        image_info_valid = true;
    }
}

bool Tracimond::CreateRGBArray(const PictureSource& picture) {
    const int w = image_info.image.width;
    const int h = image_info.image.height;
    const int format = image_info.image.bits_per_pixel;
    if (w < 0 || format < 0 || h < 0) return false;
    DeleteRGBArray();

    const std::size_t stride = 3 * static_cast<std::size_t>(w) + 2;
    const std::size_t pixelBytes = 3 * static_cast<std::size_t>(w);
    if (!engine_limits::MayAllocate(static_cast<std::size_t>(h), stride, rgb.max_size() / stride)) {
        ReportNoMemory();
        return false;
    }
    try {
        rgb.reserve(static_cast<std::size_t>(h) * stride);
    } catch (const std::bad_alloc&) {
        std::vector<std::uint8_t>().swap(rgb);
        ReportNoMemory();
        return false;
    }

    // The reserved block holds every row, so appending never reallocates.
    for (int r = 0; r < h; ++r) {
        if (format == 6 || format == 7) {
            const std::uint8_t* line = picture.ScanLine(r);
            if (line == nullptr) {
                std::vector<std::uint8_t>().swap(rgb);
                return false;
            }
            if (format == 6) {
                rgb.insert(rgb.end(), line, line + pixelBytes);
                rgb.insert(rgb.end(), 2, 0);
                continue;
            }
            const std::size_t start = rgb.size();
            rgb.resize(start + stride);
            std::uint8_t* row = rgb.data() + start;
            for (int x = 0; x < w; ++x)
                std::memcpy(row + 3 * static_cast<std::size_t>(x), line + 4 * static_cast<std::size_t>(x), 3);
            continue;
        }
        const std::size_t start = rgb.size();
        rgb.resize(start + stride);
        std::uint8_t* row = rgb.data() + start;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = picture.Pixel(x, r);
            row[3 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((c >> 16) & 255);
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>((c >> 8) & 255);
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<std::uint8_t>(c & 255);
        }
    }

    rgb_stride = stride;
    rgb_rows = h;
    rgb_cols = w;
    param.image.width = w;
    param.image.height = h;
    param.image.bits_per_pixel = format;
    rgb_allocated = true;
    return true;
}

bool Tracimond::DeleteRGBArray() {
    if (!rgb_allocated) return false;
    std::vector<std::uint8_t>().swap(rgb);
    rgb_allocated = false;
    return true;
}

bool Tracimond::LoadImage(const PictureSource& picture) {
    ReadImageInfo(picture);
    if (image_info_valid && !CreateRGBArray(picture)) {
        Report(kNoPlanes, kProgramError);
        return false;
    }
    return true;
}

bool Tracimond::SetCoordinates(const KCoordinates& coordinates) {
    param.coordinates = coordinates;
    return true;
}

bool Tracimond::SetParameters(const KParameters& p) {
    // Version and the picture's size and format stay the engine's own.
    param.image.file_path = p.image.file_path;
    param.options = p.options;
    param.coordinates = p.coordinates;
    param.decimal_symbol = p.decimal_symbol;
    param.delimiter = p.delimiter;
    param.firstline_labels = p.firstline_labels;
    param.labels = p.labels;
    param.program = p.program;
    return true;
}

bool Tracimond::GetParameters(KParameters& out) const {
    out = param;
    return true;
}
