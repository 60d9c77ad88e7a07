// Ratios printed after the benchmark table: the real time per iteration of one benchmark
// divided by another's, both measured in the same run.
#pragma once

#include <string>

// Registers "ratio <name> <numerator / denominator>"; the names are benchmark names as
// Google Benchmark reports them (for example "BM_ScanGrey").
bool RegisterRatio(const std::string& name, const std::string& numerator, const std::string& denominator);

// Registers a ratio at static-initialisation time, beside the benchmarks it relates.
#define TRACIMOND_RATIO(name, numerator, denominator) \
    static const bool ratio_registered_##name = RegisterRatio(#name, numerator, denominator)
