/*
 * A single test that passes once the binary builds and runs.
 */
#include <gtest/gtest.h>

TEST(Build, Compiles) { SUCCEED(); }
