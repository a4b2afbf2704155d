/*
 * Checks that debug_output writes its text and a newline to stderr when the shared compiled flag
 * is false, and nothing when it is true.
 */
#include "platform/runtime/debug_output.h"

#include <gtest/gtest.h>

#include "platform/runtime/settings.h"

namespace {

struct RunKind {
    bool compiled;
    std::string written;
};

class DebugOutput : public testing::TestWithParam<RunKind> {
protected:
    void TearDown() override { rt::run_modes().compiled = saved_; }
    // Read while the fixture is constructed, before the test body changes the flag.
    bool saved_ = rt::run_modes().compiled;
};

TEST_P(DebugOutput, WritesALineOnlyInADevelopmentRun) {
    rt::run_modes().compiled = GetParam().compiled;
    testing::internal::CaptureStderr();
    rt::debug_output("trace: no header");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Runs, DebugOutput,
                         testing::Values(RunKind{false, "trace: no header\n"}, RunKind{true, ""}));

}  // namespace
