/*
 * Prints by explicit length, since a string_view need not end in a null, then flushes.
 */
#include "platform/runtime/debug_output.h"

#include <cstdio>

#include "platform/runtime/settings.h"

namespace rt {

void debug_output(std::string_view line) {
    if (run_modes().compiled) return;
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    std::fflush(stderr);
}

}  // namespace rt
