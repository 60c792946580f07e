// Two ways of doing one thing, timed in turn within one loop so that both run under the same
// load, with the medians of their times and the ratio of the medians as counters:
// "<first>_us", "<second>_us" and "ratio" (first over second). Wall-clock time throughout.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace mfpbench {

inline double MedianOf(std::vector<double> times)
{
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// Runs first() then second() once per iteration; each returns false when it failed, which
// ends the benchmark with an error.
template <typename First, typename Second>
void RunInterleaved(benchmark::State &state, const std::string &firstName, First first, const std::string &secondName,
                    Second second)
{
    std::vector<double> firstTimes, secondTimes;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool firstOk = first();
        const auto t1 = std::chrono::steady_clock::now();
        const bool secondOk = second();
        const auto t2 = std::chrono::steady_clock::now();
        if (!firstOk || !secondOk) {
            const std::string failed = (firstOk ? secondName : firstName) + " failed";
            state.SkipWithError(failed.c_str());
            return;
        }
        firstTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        secondTimes.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double firstMedian = MedianOf(firstTimes);
    const double secondMedian = MedianOf(secondTimes);
    state.counters[firstName + "_us"] = firstMedian;
    state.counters[secondName + "_us"] = secondMedian;
    state.counters["ratio"] = secondMedian > 0 ? firstMedian / secondMedian : 0;
}

}  // namespace mfpbench
