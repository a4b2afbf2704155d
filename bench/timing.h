// Timing for the benchmark programs: one run in seconds, and the best of
// several runs that take turns.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

template <class F>
double seconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One piece of work, prepared outside the timing.
struct Run {
    std::function<void()> prepare;
    std::function<void()> body;
};

// The best time of each run over `rounds` rounds; within a round the runs go
// in turn, so that work and anchor meet the machine in the same state.
inline std::vector<double> best_in_turn(const std::vector<Run>& runs, int rounds = 5) {
    std::vector<double> best(runs.size(), 1e9);
    for (int i = 0; i < rounds; ++i)
        for (size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].prepare) runs[r].prepare();
            best[r] = std::min(best[r], seconds(runs[r].body));
        }
    return best;
}

}  // namespace bench
