// Timing for the benchmarks: the best of several rounds, so that a busy machine disturbs the
// figures as little as possible. Every figure is compared with a baseline timed in the same run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace trovane::bench {

// Seconds per call of fn: the fastest of `rounds` rounds of `calls` calls each.
template <typename Fn>
double SecondsPerCall(Fn&& fn, int calls = 1, int rounds = 5) {
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) {
            fn();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / calls);
    }
    return best;
}

// Seconds of one call of fn, the fastest of `rounds`; prepare runs untimed before every round.
template <typename Prepare, typename Fn>
double SecondsPerRound(Prepare&& prepare, Fn&& fn, int rounds = 5) {
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        fn();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// Keeps the compiler from dropping a computation whose result is otherwise unused.
template <typename T>
void KeepAlive(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

inline void PrintRatio(const char* name, double seconds, double baseline, double goal) {
    std::printf("bench %s: %.4f (goal < %g)\n", name, seconds / baseline, goal);
    std::printf("info %s: %.3f ms, baseline %.3f ms\n", name, seconds * 1e3, baseline * 1e3);
}

}  // namespace trovane::bench
