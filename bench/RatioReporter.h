#pragma once

// Runs the registered benchmarks and prints, after the usual table, the
// ratio of each measured benchmark to its baseline from the same run:
//   ratio <measured> / <baseline> = <time ratio>
// Pairs are named in main(); a ratio above 1 means the measured one is slower.

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ostra::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                perIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double ratio(const std::string& measured, const std::string& baseline) const
    {
        const auto m = perIteration_.find(measured);
        const auto b = perIteration_.find(baseline);
        if (m == perIteration_.end() || b == perIteration_.end() || b->second <= 0) {
            return -1;
        }
        return m->second / b->second;
    }

private:
    std::map<std::string, double> perIteration_;
};

// Call from main() after benchmark::Initialize.
inline int runWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [measured, baseline] : pairs) {
        std::cout << "ratio " << measured << " / " << baseline << " = "
                  << reporter.ratio(measured, baseline) << "\n";
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace ostra::bench
