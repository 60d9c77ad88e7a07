// Scan, preview and picture copy on a large synthetic graph, against one plain pass over the
// same bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "../tests/engine/ReferenceScan.h"
#include "Ratios.h"
#include "Tracimo.h"

namespace {

// 8000 × 6000 is 48,000,000 pixels; at three bytes each the picture holds 144,000,000 bytes.
constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

// A 24-bit picture: a light, slightly uneven ground and a dark curve about three rows thick.
class GraphPicture : public PictureSource {
public:
    // A linear congruential generator seeded with 12345 fills the ground, so every run builds the
    // same bytes. noise >> 28 keeps the top four bits (0 to 15), so each ground pixel is 230 to
    // 245, with all three bytes equal.
    GraphPicture() : bytes_(static_cast<std::size_t>(kWidth) * kHeight * 3) {
        std::uint32_t noise = 12345;
        for (int r = 0; r < kHeight; ++r) {
            std::uint8_t* row = bytes_.data() + static_cast<std::size_t>(r) * kWidth * 3;
            for (int x = 0; x < kWidth; ++x) {
                noise = noise * 1664525u + 1013904223u;
                const auto ground = static_cast<std::uint8_t>(230 + (noise >> 28));
                row[3 * x] = ground;
                row[3 * x + 1] = ground;
                row[3 * x + 2] = ground;
            }
        }
        // The curve is drawn column by column as a sine around mid-height, with amplitude 0.35 ×
        // kHeight and a period of 2500 columns. Each column fills the rows between its centre and
        // the next column's centre, one more each way, so steep stretches stay joined. For
        // example, x = 0 gives centre 3000 and next about 3005.3, so rows 2999 to 3006 are
        // painted.
        for (int x = 0; x < kWidth; ++x) {
            const double centre = kHeight * (0.5 + 0.35 * std::sin(x * 6.283185307179586 / 2500.0));
            const double next = kHeight * (0.5 + 0.35 * std::sin((x + 1) * 6.283185307179586 / 2500.0));
            const int lo = static_cast<int>(std::min(centre, next)) - 1;
            const int hi = static_cast<int>(std::max(centre, next)) + 1;
            for (int r = std::max(lo, 0); r <= std::min(hi, kHeight - 1); ++r) {
                std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(r) * kWidth + x) * 3;
                p[0] = 40;
                p[1] = 30;
                // The third byte takes 20 to 35 from the row's low four bits, so the curve's
                // pixels are not all equal.
                p[2] = 20 + (r & 15);
            }
        }
    }

    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }
    int PixelFormat() const override { return 6; }
    // Rows are packed with no padding: row r starts r × kWidth × 3 bytes into the buffer.
    const std::uint8_t* ScanLine(int row) const override {
        return bytes_.data() + static_cast<std::size_t>(row) * kWidth * 3;
    }
    std::uint32_t Pixel(int, int) const override { return 0; }

    // These raw bytes are the source for the memcpy benchmarks, so they copy the same 144 MB that
    // LoadImage reads.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// The picture is built once, on the first call, and shared by every benchmark in this file.
const GraphPicture& Picture() {
    static const GraphPicture picture;
    return picture;
}

// One engine over the picture, its scan area the whole picture.
Tracimond& Engine() {
    // The engine is created on first use and never deleted, so it lives until the process ends.
    // Its calibration maps pixel (0, 0) and (7999, 5999) onto the reals, with the reference corner
    // at (100, 50). The scan area runs from (0, 0) to (7999, 5999), the whole picture.
    static Tracimond* engine = [] {
        auto* e = new Tracimond;
        e->LoadImage(Picture());
        KParameters p;
        p.coordinates.img_origin_x = 0;
        p.coordinates.img_origin_y = 0;
        p.coordinates.img_ref_x = kWidth - 1;
        p.coordinates.img_ref_y = kHeight - 1;
        p.coordinates.real_ref_x = 100.0;
        p.coordinates.real_ref_y = 50.0;
        p.coordinates.start_x = 0;
        p.coordinates.start_y = 0;
        p.coordinates.end_x = kWidth - 1;
        p.coordinates.end_y = kHeight - 1;
        e->SetParameters(p);
        e->SetMissingDataMode(false, false, false);
        return e;
    }();
    return *engine;
}

// Reads the engine's current parameters and resets only the options to their defaults before
// change adjusts them. This keeps the calibration from Engine(), and no benchmark inherits options
// set by an earlier one.
void UseOptions(void (*change)(KOptions&)) {
    Tracimond& e = Engine();
    KParameters p;
    e.GetParameters(p);
    p.options = KOptions{};
    change(p.options);
    e.SetParameters(p);
}

// Leaves every option at its default.
void GreyWindow(KOptions&) {}

// Turns on the RGB threshold mode with red and green each accepted from 128 to 255; blue keeps its
// default.
void TwoColourChannels(KOptions& o) {
    o.rgb_threshold_mode = true;
    o.red_min = 128;
    o.red_max = 255;
    o.green_min = 128;
    o.green_max = 255;
}

// The plain pass over the planes that the scan and preview are measured against: every byte
// summed, in 16-bit lanes that the compiler turns into vector adds.
std::uint64_t SumBytes(const std::uint8_t* p, std::size_t n) {
    // With 16 lanes, each lane receives 4096 / 16 = 256 bytes per chunk, at most 256 × 255 =
    // 65,280.
    constexpr std::size_t kChunk = 4096;  // 256 bytes a lane: a 16-bit lane cannot overflow
    std::uint64_t sum = 0;
    std::size_t i = 0;
    // The lanes are cleared for each chunk and folded into the 64-bit sum before they could wrap.
    for (; i + kChunk <= n; i += kChunk) {
        std::uint16_t lanes[16] = {};
        for (std::size_t j = 0; j < kChunk; j += 16)
            for (int k = 0; k < 16; ++k) lanes[k] = static_cast<std::uint16_t>(lanes[k] + p[i + j + k]);
        for (std::uint16_t lane : lanes) sum += lane;
    }
    // A tail shorter than one chunk is added byte by byte.
    for (; i < n; ++i) sum += p[i];
    return sum;
}

void BM_ByteSum(benchmark::State& state) {
    // This sums the engine's own rgb block, not the picture's bytes, so it passes over exactly the
    // memory the scans read.
    const LargeBlock& planes = Engine().rgb;
    for (auto _ : state) {
        std::uint64_t sum = SumBytes(planes.data(), planes.size());
        benchmark::DoNotOptimize(sum);
    }
}

// The "points" counter reports the engine's count after the last timed scan.
void BM_ScanGrey(benchmark::State& state) {
    UseOptions(GreyWindow);
    for (auto _ : state) benchmark::DoNotOptimize(Engine().Scan(true, false, false, false));
    state.counters["points"] = Engine().count;
}

// Uses the same default options as BM_ScanGrey, with the second and third Scan arguments switched
// on.
void BM_ScanSdev(benchmark::State& state) {
    UseOptions(GreyWindow);
    for (auto _ : state) benchmark::DoNotOptimize(Engine().Scan(true, true, true, false));
}

void BM_ScanRgb(benchmark::State& state) {
    UseOptions(TwoColourChannels);
    for (auto _ : state) benchmark::DoNotOptimize(Engine().Scan(true, false, false, false));
    state.counters["points"] = Engine().count;
}

// ReferenceScan takes the same arguments as BM_ScanGrey's scan, and scan_literal_vs_fast divides
// its time by that benchmark's.
void BM_ScanLiteral(benchmark::State& state) {
    UseOptions(GreyWindow);
    for (auto _ : state) {
        ReferenceScanResult result = ReferenceScan(Engine(), true, false, false, false);
        benchmark::DoNotOptimize(result.points.data());
    }
}

void BM_PreviewColour(benchmark::State& state) {
    UseOptions(GreyWindow);
    // The target is declared outside the loop, so every FilterImage call after the first renders
    // into the same buffer object.
    PreviewBuffer target;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine().FilterImage(target, 2));
        benchmark::ClobberMemory();
    }
}

void BM_LoadImage24(benchmark::State& state) {
    const GraphPicture& picture = Picture();
    for (auto _ : state) {
        // A new engine is made each iteration, so its construction and destruction are timed
        // together with the copy.
        auto engine = std::make_unique<Tracimond>();
        benchmark::DoNotOptimize(engine->LoadImage(picture));
        benchmark::ClobberMemory();
    }
}

// The same copy into a new buffer: what a fresh block's first touch costs on this machine.
void BM_MemcpyFreshBuffer(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Picture().Bytes();
    for (auto _ : state) {
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
}

void BM_Memcpy(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Picture().Bytes();
    // The vector is allocated and zero-filled before timing, so every timed copy writes memory
    // that has already been touched.
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_ByteSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSdev)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewColour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImage24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFreshBuffer)->Unit(benchmark::kMillisecond);

// Each ratio names its benchmarks by their registered names; main prints n/a when either has no
// time.
TRACIMOND_RATIO(scan_grey_vs_bytesum, "BM_ScanGrey", "BM_ByteSum");
TRACIMOND_RATIO(scan_sdev_vs_bytesum, "BM_ScanSdev", "BM_ByteSum");
TRACIMOND_RATIO(scan_rgb_vs_bytesum, "BM_ScanRgb", "BM_ByteSum");
TRACIMOND_RATIO(scan_literal_vs_fast, "BM_ScanLiteral", "BM_ScanGrey");
TRACIMOND_RATIO(preview_vs_bytesum, "BM_PreviewColour", "BM_ByteSum");
TRACIMOND_RATIO(load24_vs_memcpy, "BM_LoadImage24", "BM_Memcpy");
TRACIMOND_RATIO(load24_vs_fresh_memcpy, "BM_LoadImage24", "BM_MemcpyFreshBuffer");
