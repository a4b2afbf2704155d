// Retried locks (see lock_retry.h).
#include "platform/table/lock_retry.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/runtime/settings.h"

namespace table {

namespace {

std::function<void()>& wait_hook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void set_lock_wait_hook(std::function<void()> hook) {
    wait_hook() = std::move(hook);
}

LockResult lock_with_retry(const std::function<LockResult()>& attempt) {
    using clock = std::chrono::steady_clock;
    // Read once: code the waiting hook runs may change the setting.
    const rt::Settings& s = rt::settings();
    const bool unset = s.reprocess <= 0;
    const bool counted = !unset && s.reprocess_tries;
    const double tries = s.reprocess;
    const double seconds = unset ? kDefaultReprocessSeconds : s.reprocess;
    const auto deadline = clock::now() + std::chrono::duration_cast<clock::duration>(
                                             std::chrono::duration<double>(seconds));
    // Short pauses: a lock held briefly is free again within a millisecond.
    auto pause = std::chrono::microseconds(100);
    for (double tried = 1;; ++tried) {
        const LockResult r = attempt();
        if (r != LockResult::Conflict) return r;
        if (counted ? tried >= tries : clock::now() >= deadline) return r;
        if (wait_hook()) wait_hook()();
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(2000));
    }
}

}  // namespace table
