// Engine life cycle, the copy of the picture into the planes, and the parameter exchange.
#include <cstring>
#include <new>
#include <string>
#include <utility>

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
    rgb.Clear();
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
    if (!rgb.Resize(static_cast<std::size_t>(h), stride)) {
        ReportNoMemory();
        return false;
    }

    for (int r = 0; r < h; ++r) {
        std::uint8_t* row = rgb.data() + static_cast<std::size_t>(r) * stride;
        row[pixelBytes] = 0;
        row[pixelBytes + 1] = 0;
        if (format != 6 && format != 7) {
            picture.PixelRow(r, row);
            continue;
        }
        const std::uint8_t* line = picture.ScanLine(r);
        if (line == nullptr) {
            rgb.Clear();
            return false;
        }
        if (format == 6) {
            std::memcpy(row, line, pixelBytes);
            continue;
        }
        for (int x = 0; x < w; ++x)
            std::memcpy(row + 3 * static_cast<std::size_t>(x), line + 4 * static_cast<std::size_t>(x), 3);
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
    rgb.Clear();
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
