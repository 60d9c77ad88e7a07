// Writing a scan file of 100,000 points against the number conversions it cannot avoid: the
// FloatToStr calls for the same reals alone. The rest of the document (tags, indentation,
// integers) should cost at most half as much again.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "NumberText.h"
#include "Ratios.h"
#include "Tracimo.h"

namespace {

constexpr int kPoints = 100000;

// Points as a scan with every group leaves them: calibrated reals of full precision.
const std::vector<KDataPoint>& ScanPoints() {
    static const std::vector<KDataPoint> points = [] {
        std::mt19937_64 random(2026);
        std::uniform_real_distribution<double> y(-250.0, 250.0);
        std::uniform_real_distribution<double> spread(0.0, 3.0);
        std::vector<KDataPoint> out(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            KDataPoint& p = out[static_cast<std::size_t>(i)];
            p.x = -2.5 + 0.0137 * i / 3.0;
            p.y = y(random);
            p.missingPoint = i % 17 == 0;
            p.sdev = spread(random);
            p.sdevY = p.sdev / p.y;
            p.px = 12 + i;
            p.py = 300 + i % 200;
        }
        return out;
    }();
    return points;
}

void BM_WriteScanFile100kPoints(benchmark::State& state) {
    Tracimond engine;
    engine.version = "2.1.1";
    engine.param.decimal_symbol = ".";
    engine.param.image.file_path = "C:\\graphs\\curve.bmp";
    engine.param.program.calc_real = engine.param.program.calc_sdev = true;
    engine.param.program.calc_sdevY = engine.param.program.calc_bitmap = true;
    engine.points = ScanPoints();
    engine.capacity = engine.count = kPoints;
    engine.points_allocated = true;
    engine.scan_calc_real = engine.scan_calc_sdev = engine.scan_calc_sdevY = engine.scan_calc_bitmap = true;
    for (auto _ : state) {
        std::string doc = engine.CreateXMLDocument();
        benchmark::DoNotOptimize(doc.data());
    }
}
BENCHMARK(BM_WriteScanFile100kPoints)->Unit(benchmark::kMillisecond);

void BM_FloatToStr100kPoints(benchmark::State& state) {
    const auto& points = ScanPoints();
    for (auto _ : state) {
        std::size_t length = 0;
        for (const KDataPoint& p : points) {
            length += FloatToStr(p.x).size();
            length += FloatToStr(p.y).size();
            length += FloatToStr(p.sdev).size();
            length += FloatToStr(p.sdevY).size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_FloatToStr100kPoints)->Unit(benchmark::kMillisecond);

}  // namespace

TRACIMOND_RATIO(write_100k_points_vs_floattostr, "BM_WriteScanFile100kPoints", "BM_FloatToStr100kPoints");
