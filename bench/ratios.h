// The benchmarks' figures as ratios against a reference measured in the same run: a console
// reporter that remembers each benchmark's real time and counters, and a main that prints the
// ratios asked for after the runs ("name: 2.41 x reference (target at most 3)").
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    double realTime = 0;  // per iteration, in the benchmark's time unit
    std::map<std::string, double> counters;
};

class RememberingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            Figure& f = figures[run.benchmark_name()];
            f.realTime = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                f.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Figure> figures;
};

// What one ratio compares: a figure (real time, or a counter when given) of two benchmarks.
// Without a reference the figure itself is printed (a peak in megabytes, say).
struct Ratio {
    std::string what;
    std::string measured, reference;
    std::string counter;  // empty: real time
    double atMost = 0;    // the target, 0 for none
    double atLeast = 0;
};

inline int RunAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RememberingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto value = [&](const std::string& name, const std::string& counter, double& out) {
        const auto it = reporter.figures.find(name);
        if (it == reporter.figures.end()) return false;
        if (counter.empty()) {
            out = it->second.realTime;
            return out > 0;
        }
        const auto c = it->second.counters.find(counter);
        if (c == it->second.counters.end()) return false;
        out = c->second;
        return out > 0;
    };
    std::printf("\nRatios (from this run):\n");
    for (const Ratio& r : ratios) {
        double a = 0, b = 1;
        if (!value(r.measured, r.counter, a) ||
            (!r.reference.empty() && !value(r.reference, r.counter, b))) {
            std::printf("  %-48s not measured in this run\n", r.what.c_str());
            continue;
        }
        const double ratio = a / b;
        const char* unit = r.reference.empty() ? "  " : " x";
        if (r.atMost > 0)
            std::printf("  %-48s %8.2f%s   target at most %.2f: %s\n", r.what.c_str(), ratio, unit,
                        r.atMost, ratio <= r.atMost ? "met" : "NOT met");
        else if (r.atLeast > 0)
            std::printf("  %-48s %8.2f%s   target at least %.2f: %s\n", r.what.c_str(), ratio, unit,
                        r.atLeast, ratio >= r.atLeast ? "met" : "NOT met");
        else
            std::printf("  %-48s %8.2f%s\n", r.what.c_str(), ratio, unit);
    }
    return 0;
}

}  // namespace bench
