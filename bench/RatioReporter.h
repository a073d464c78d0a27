#pragma once

// After the usual table, prints each of our figures beside its anchor's from the same run and their
// ratio (anchor time / our time: above 1 means we are faster). Medians are used when the run has
// repetitions.
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace bingo::bench {

struct RatioPair {
    std::string ours;
    std::string anchor;
    double target = 0;  // the ratio to reach; 0 for none
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<RatioPair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medians_[name] = run.GetAdjustedRealTime();
            } else {
                lasts_[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %-40s %8s %8s\n", "ours", "anchor", "ratio", "target");
        for (const RatioPair& pair : pairs_) {
            const double ours = TimeOf(pair.ours);
            const double anchor = TimeOf(pair.anchor);
            if (ours <= 0 || anchor <= 0) continue;
            std::printf("%-40s %-40s %8.2f %8.2f%s\n", pair.ours.c_str(), pair.anchor.c_str(), anchor / ours,
                        pair.target,
                        pair.target > 0 && anchor / ours < pair.target ? "  (below target)" : "");
        }
        std::fflush(stdout);
    }

private:
    double TimeOf(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
        const auto last = lasts_.find(name);
        return last == lasts_.end() ? 0 : last->second;
    }

    std::vector<RatioPair> pairs_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> lasts_;
};

// The body of a benchmark program's `main`.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bingo::bench
