// Timing helpers: a function is run several times and the median duration reported, so one slow
// run (a page fault, another process) does not move the figure. The two sides of a ratio are run
// in turn, round after round, so that a slow stretch of a loaded machine falls on both alike.
#pragma once

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kavro::bench {

// Every ratio the benchmark prints comes from at least this many rounds of its sides.
inline constexpr int kMinRatioRounds = 5;

// Median of `values` (the mean of the middle two for an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Wall-clock microseconds of one call of `work`.
template <typename Work>
double microsecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

// Median wall-clock time of `runs` calls of `work`, in microseconds, after `warmUp` untimed calls.
template <typename Work>
double medianMicroseconds(int runs, Work&& work, int warmUp = 1) {
    for (int i = 0; i < warmUp; ++i) {
        work();
    }
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        times.push_back(microsecondsOf(work));
    }
    return median(std::move(times));
}

// One side of a measurement: a run that returns its own time in microseconds (usually through
// microsecondsOf, or a part of the run it timed itself).
using Side = std::function<double()>;

// The times of each side, one per round, in the order the sides were given.
struct InterleavedTimes {
    std::vector<std::vector<double>> sides;

    double medianOf(std::size_t side) const { return median(sides.at(side)); }

    // Median over the rounds of the sum of the given sides' times in that round.
    double medianOfSum(std::initializer_list<std::size_t> parts) const {
        return median(roundSums(parts));
    }

    // Median over the rounds of (sum of `numerator` sides) / (sum of `denominator` sides), each
    // round's pair timed side by side.
    double medianRatio(std::initializer_list<std::size_t> numerator,
                       std::initializer_list<std::size_t> denominator) const {
        const std::vector<double> top = roundSums(numerator);
        const std::vector<double> bottom = roundSums(denominator);
        std::vector<double> ratios;
        for (std::size_t round = 0; round < top.size(); ++round) {
            ratios.push_back(top[round] / bottom[round]);
        }
        return median(std::move(ratios));
    }

  private:
    std::vector<double> roundSums(std::initializer_list<std::size_t> parts) const {
        assert(parts.size() > 0 && !sides.empty());
        std::vector<double> sums(sides.front().size(), 0.0);
        for (const std::size_t side : parts) {
            for (std::size_t round = 0; round < sums.size(); ++round) {
                sums[round] += sides.at(side)[round];
            }
        }
        return sums;
    }
};

// Runs the sides in turn, A B A B ..., `rounds` times after `warmUp` untimed rounds, and keeps
// every time. Every ratio of the benchmark is taken from one of these.
inline InterleavedTimes interleavedRuns(int rounds, const std::vector<Side>& sides,
                                        int warmUp = 1) {
    assert(rounds >= kMinRatioRounds && !sides.empty());
    for (int i = 0; i < warmUp; ++i) {
        for (const Side& side : sides) {
            side();
        }
    }
    InterleavedTimes times;
    times.sides.resize(sides.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < sides.size(); ++i) {
            times.sides[i].push_back(sides[i]());
        }
    }
    return times;
}

// A side timed whole: the wall-clock time of one call of `work`.
template <typename Work>
Side timedSide(Work work) {
    return [work = std::move(work)]() mutable { return microsecondsOf(work); };
}

}  // namespace kavro::bench
