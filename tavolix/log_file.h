// The plain-text log files of the record-level steps: UTF-8, every line ended
// by CR LF. A step begins its log with a fresh file, replacing one of an
// earlier run, and appends every further line. A log begun says first what
// the clean-up after a crash finished or rolled back since the last one.
#pragma once

#include <string_view>

#include "platform/runtime/error.h"

namespace tavolix {

inline constexpr const char* kReadTestLog = "Logzugriff2.txt";
inline constexpr const char* kBlankingLog = "LogRepair3.txt";
inline constexpr const char* kRescueLog = "LogRepair4.txt";

bool log_begin(std::string_view path, std::string_view first_line);
bool log_line(std::string_view path, std::string_view line);
// One line for each reason a failure gives: its own message, then those of
// the errors reported with it (undos that failed in turn).
bool log_reasons(std::string_view path, const rt::Error& error);
bool log_reasons(std::string_view path, const rt::Fault& fault);

}  // namespace tavolix
