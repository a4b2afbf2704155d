// The flags the orderly end keeps, created where missing: the main window's
// end attempts ncancel and the global gnabbruch; and the trace of who asked
// for the end.
#pragma once

#include <string_view>

namespace baseclasslib {

// Raises ncancel of the main window by 1 (added with 0 when missing); the new count.
double raise_ncancel();
void set_ncancel(double count);

// The global gnabbruch, created where missing, set to 1: the application ends.
void mark_ending();

// Logs, with level -9, text followed by the names of up to three calling
// routines and of the running one, outermost first, joined by joiner.
void log_callers(std::string_view text, std::string_view joiner);

}  // namespace baseclasslib
