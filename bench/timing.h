// Timing for the benchmark programs: one run in seconds, and the best of three.
#pragma once

#include <algorithm>
#include <chrono>

namespace bench {

template <class F>
double seconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of three runs, each prepared by `prepare` outside the timing.
template <class P, class F>
double best_of_three(P&& prepare, F&& run) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        prepare();
        best = std::min(best, seconds(run));
    }
    return best;
}

}  // namespace bench
