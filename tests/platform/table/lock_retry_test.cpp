// Locks tried again as the reprocess setting says: a count of tries, a time
// in seconds, or the default time when unset.
#include "platform/table/lock_retry.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/runtime/settings.h"
#include "tests/support/case_printing.h"

namespace {

using table::LockResult;

struct TriesCase {
    double tries;
    int answered_on;  // the try that is answered other than with a conflict; 0: none is
    LockResult answer;
    int attempts;
};

void PrintTo(const TriesCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.tries, c.answered_on, int(c.answer), c.attempts);
}

// The settings in force for one test, the waiting hook counting its runs.
class Retrying {
public:
    Retrying(double reprocess, bool tries) {
        settings_.reprocess = reprocess;
        settings_.reprocess_tries = tries;
        rt::use_settings(&settings_);
        table::set_lock_wait_hook([this] { ++waits; });
    }
    ~Retrying() {
        table::set_lock_wait_hook(nullptr);
        rt::use_settings(nullptr);
    }
    Retrying(const Retrying&) = delete;
    Retrying& operator=(const Retrying&) = delete;

    // A lock in conflict until try answered_on gives the answer (0: at every try).
    LockResult lock(int answered_on, LockResult answer) {
        return table::lock_with_retry([&] {
            ++attempts;
            return attempts == answered_on ? answer : LockResult::Conflict;
        });
    }
    int attempts = 0;
    int waits = 0;

private:
    rt::Settings settings_;
};

class CountOfTries : public ::testing::TestWithParam<TriesCase> {};

TEST_P(CountOfTries, GivesUpAfterThatManyTries) {
    const TriesCase& c = GetParam();
    Retrying retrying(c.tries, true);
    EXPECT_EQ(retrying.lock(c.answered_on, c.answer),
              c.answered_on ? c.answer : LockResult::Conflict);
    EXPECT_EQ(retrying.attempts, c.attempts);
    EXPECT_EQ(retrying.waits, c.attempts - 1);
}

INSTANTIATE_TEST_SUITE_P(Tries, CountOfTries,
                         ::testing::Values(TriesCase{1, 0, LockResult::Conflict, 1},
                                           TriesCase{3, 0, LockResult::Conflict, 3},
                                           TriesCase{40, 0, LockResult::Conflict, 40},
                                           TriesCase{5, 2, LockResult::Granted, 2},
                                           TriesCase{5, 5, LockResult::Granted, 5},
                                           // A failure other than a conflict is not tried again.
                                           TriesCase{5, 1, LockResult::Failed, 1}));

struct TimeCase {
    double reprocess;
    bool tries;
    double waits_at_least;  // seconds
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.reprocess, c.tries, c.waits_at_least);
}

class ForATime : public ::testing::TestWithParam<TimeCase> {};

// A time, or none set in either form, is waited out in full before giving up.
TEST_P(ForATime, WaitsItOut) {
    const TimeCase& c = GetParam();
    Retrying retrying(c.reprocess, c.tries);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(retrying.lock(0, LockResult::Granted), LockResult::Conflict);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, c.waits_at_least);
    EXPECT_GT(retrying.attempts, 1);
}

INSTANTIATE_TEST_SUITE_P(Times, ForATime,
                         ::testing::Values(TimeCase{0.3, false, 0.3},
                                           TimeCase{0, false, table::kDefaultReprocessSeconds},
                                           TimeCase{0, true, table::kDefaultReprocessSeconds}));

}  // namespace
