#pragma once

// Prints Google Benchmark's usual table, then for each named pair the two
// mean times and their ratio, so the figure a target speaks of is printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace penvora::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                ms_[r.benchmark_name()] = r.GetAdjustedRealTime() * unitToMs(r.time_unit);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto& [ours, base] : pairs_) {
            if (!ms_.count(ours) || !ms_.count(base))
                continue;
            std::printf("%-28s %10.2f ms   %-28s %10.2f ms   ratio %.2f\n", ours.c_str(), ms_[ours], base.c_str(),
                        ms_[base], ms_[ours] / ms_[base]);
        }
    }

private:
    static double unitToMs(benchmark::TimeUnit u)
    {
        switch (u) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1.0;
        case benchmark::kSecond: return 1e3;
        }
        return 1.0;
    }

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> ms_;
};

// A main that runs the registered benchmarks with the pairs' ratios.
inline int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace penvora::bench
