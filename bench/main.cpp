// Runs every benchmark, shows the usual table, then prints one "ratio <name> <value>" line for
// each registered ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Ratios.h"

namespace {

struct Ratio {
    std::string name;
    std::string numerator;
    std::string denominator;
};

// A function-local static is constructed on first use, so RegisterRatio calls made from other
// files' static initialisers, in any order, find the vector ready.
std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}

// Keeps each benchmark's real time per iteration while the console reporter prints the table.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only per-iteration runs (not aggregates) that have no error and at least one
    // iteration. The key is the full reported name, including suffixes such as /min_time:2.000. A
    // repeated name keeps its last time. Times are in each benchmark's own unit, and every
    // benchmark here uses milliseconds.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const std::map<std::string, double>& Times() const { return seconds_; }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

bool RegisterRatio(const std::string& name, const std::string& numerator, const std::string& denominator) {
    Ratios().push_back({name, numerator, denominator});
    return true;
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown command-line arguments stop the program with exit code 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& times = reporter.Times();
    for (const Ratio& ratio : Ratios()) {
        auto top = times.find(ratio.numerator);
        auto bottom = times.find(ratio.denominator);
        // A missing time (skipped, failed or filtered out) or a zero denominator prints n/a
        // instead of a ratio.
        if (top == times.end() || bottom == times.end() || bottom->second <= 0.0) {
            std::printf("ratio %s n/a\n", ratio.name.c_str());
            continue;
        }
        std::printf("ratio %s %.3f\n", ratio.name.c_str(), top->second / bottom->second);
    }
    return 0;
}
