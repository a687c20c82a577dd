// Timing helpers: a function is run several times and the median duration reported, so one slow
// run (a page fault, another process) does not move the figure.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace kavro::bench {

// Median wall-clock time of `runs` calls of `work`, in microseconds, after `warmUp` untimed calls.
template <typename Work>
double medianMicroseconds(int runs, Work&& work, int warmUp = 1) {
    for (int i = 0; i < warmUp; ++i) {
        work();
    }
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

}  // namespace kavro::bench
