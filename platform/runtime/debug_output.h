// The development debug output: trace lines a developer reads while the
// source runs in the development environment. A built program writes none.
#pragma once

#include <string_view>

namespace rt {

// Writes one line to standard error in a development run
// (run_modes().compiled false); does nothing in a built one.
void debug_output(std::string_view line);

}  // namespace rt
