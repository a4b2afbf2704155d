// Unique names: "_" followed by nine characters of 0-9 and A-Z.
//
// A name is a tick count in base 36, a tick being a tenth of a millisecond
// since 2000-01-01 UTC (nine places reach into the year 2321). Each call takes
// the later of the current tick and the last name plus one, so names never
// repeat within a run, rise with the time of the call, sort as they were
// handed out, and are unlikely to repeat across runs. Thread-safe. It reads
// the system clock itself, never the test clock, so a frozen clock in a test
// still gives fresh names.
#pragma once

#include <string>

namespace rt {

std::string unique_name();

}  // namespace rt
