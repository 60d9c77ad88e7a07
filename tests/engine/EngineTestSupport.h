// Test pictures for the engine and an engine set up over one, with its failure boxes recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EngineLimits.h"
#include "Tracimo.h"

struct Bgr {
    std::uint8_t b, g, r;
};

// A picture held as colours, top row first, handed out in the layout its format code asks for:
// 3 or 4 bytes a pixel for codes 6 and 7, pixel colours for the rest. Counts the pixel reads.
class TestPicture : public PictureSource {
public:
    TestPicture(int width, int height, int format, std::vector<Bgr> pixels = {})
        : width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {
        if (pixels_.empty() && width > 0 && height > 0 && static_cast<long long>(width) * height <= 1 << 24)
            pixels_.assign(static_cast<std::size_t>(width) * height, Bgr{255, 255, 255});
        if (format_ == 6 || format_ == 7) {
            const int bytes = format_ == 6 ? 3 : 4;
            lines_.resize(pixels_.size() * bytes);
            for (std::size_t i = 0; i < pixels_.size(); ++i) {
                lines_[i * bytes] = pixels_[i].b;
                lines_[i * bytes + 1] = pixels_[i].g;
                lines_[i * bytes + 2] = pixels_[i].r;
                if (bytes == 4) lines_[i * bytes + 3] = 0xEE;
            }
        }
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int PixelFormat() const override { return format_; }
    const std::uint8_t* ScanLine(int row) const override {
        ++reads;
        const int bytes = format_ == 6 ? 3 : 4;
        return lines_.data() + static_cast<std::size_t>(row) * width_ * bytes;
    }
    std::uint32_t Pixel(int x, int row) const override {
        ++reads;
        const Bgr& p = pixels_[static_cast<std::size_t>(row) * width_ + x];
        return static_cast<std::uint32_t>(p.r) | static_cast<std::uint32_t>(p.g) << 8 |
               static_cast<std::uint32_t>(p.b) << 16;
    }

    // Lets a test give a 32-bit pixel's bytes directly.
    std::vector<std::uint8_t>& Lines() { return lines_; }

    mutable long long reads = 0;

private:
    int width_;
    int height_;
    int format_;
    std::vector<Bgr> pixels_;
    std::vector<std::uint8_t> lines_;
};

struct Box {
    std::string text;
    std::string caption;
    bool operator==(const Box& other) const { return text == other.text && caption == other.caption; }
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << '"' << box.text << "\" / \"" << box.caption << '"';
}

// An engine whose boxes land in `boxes`.
struct RecordedEngine {
    RecordedEngine() {
        engine.SetMessageReporter([this](const std::string& text, const std::string& caption) {
            boxes.push_back({text, caption});
        });
    }
    Tracimond engine;
    std::vector<Box> boxes;
};

// Calibration where real values equal bitmap coordinates, and a scan area.
inline KCoordinates IdentityCoordinates(int startX, int startY, int endX, int endY) {
    KCoordinates c;
    c.img_origin_x = 0;
    c.img_origin_y = 0;
    c.img_ref_x = 1;
    c.img_ref_y = 1;
    c.real_origin_x = 0.0;
    c.real_origin_y = 0.0;
    c.real_ref_x = 1.0;
    c.real_ref_y = 1.0;
    c.start_x = startX;
    c.start_y = startY;
    c.end_x = endX;
    c.end_y = endY;
    return c;
}

// The bytes of a block, for comparing with an expected list.
inline std::vector<std::uint8_t> Bytes(const LargeBlock& block) {
    return std::vector<std::uint8_t>(block.begin(), block.end());
}

inline void SetBytes(LargeBlock& block, const std::vector<std::uint8_t>& bytes) {
    if (!block.Resize(bytes.size())) throw std::bad_alloc();
    std::copy(bytes.begin(), bytes.end(), block.data());
}

// Restores the engine's process-wide limits when a test ends.
class LimitGuard {
public:
    LimitGuard() : allocation_(engine_limits::AllocationLimit()), sums_(engine_limits::IntegerSumLimit()) {}
    ~LimitGuard() {
        engine_limits::SetAllocationLimit(allocation_);
        engine_limits::SetIntegerSumLimit(sums_);
    }
    LimitGuard(const LimitGuard&) = delete;
    LimitGuard& operator=(const LimitGuard&) = delete;

private:
    std::size_t allocation_;
    double sums_;
};
