// FloatToStr against the standard library's shortest general conversion of the same values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "NumberText.h"
#include "Ratios.h"

namespace {

// A million doubles over many magnitudes, both signs, some whole and some tiny.
const std::vector<double>& VariedDoubles() {
    // The fixed seed makes every run convert the same million values. A mantissa in (-10, 10)
    // times 10^-12 to 10^18 spans many magnitudes. Every seventh value is rounded, which turns
    // tiny values into zero of either sign.
    static const std::vector<double> values = [] {
        std::mt19937_64 random(2026);
        std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
        std::uniform_int_distribution<int> exponent(-12, 18);
        std::vector<double> out(1000000);
        for (std::size_t i = 0; i < out.size(); ++i) {
            double v = mantissa(random) * std::pow(10.0, exponent(random));
            if (i % 7 == 0) v = std::round(v);
            out[i] = v;
        }
        return out;
    }();
    return values;
}

void BM_FloatToStr(benchmark::State& state) {
    const auto& values = VariedDoubles();
    // The string is cleared rather than recreated, so its capacity carries over and each
    // conversion appends into existing storage.
    std::string text;
    for (auto _ : state) {
        std::size_t length = 0;
        for (double v : values) {
            text.clear();
            AppendFloatToStr(text, v);
            // Summing the lengths gives every conversion an observable result, so none can be
            // optimised away.
            length += text.size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_FloatToStr)->Unit(benchmark::kMillisecond);

void BM_ToCharsGeneral15(benchmark::State& state) {
    const auto& values = VariedDoubles();
    char buffer[64];
    for (auto _ : state) {
        std::size_t length = 0;
        for (double v : values) {
            // General format with 15 significant digits, written into a 64-byte stack buffer with
            // no string built.
            char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
            length += static_cast<std::size_t>(end - buffer);
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_ToCharsGeneral15)->Unit(benchmark::kMillisecond);

}  // namespace

// A value above 1 means FloatToStr took longer than to_chars over the same million values.
TRACIMOND_RATIO(floattostr_vs_tochars, "BM_FloatToStr", "BM_ToCharsGeneral15");
