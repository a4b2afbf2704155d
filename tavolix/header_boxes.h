// The boxes that the header procedures share: the structure box, the notice
// before a repair and the box for a table file that cannot be opened. Texts
// use CR as the line break.
#pragma once

#include <string>

#include "tavolix/table_header.h"

namespace tavolix {

inline constexpr const char* kTitleTool = "Tavolix";
inline constexpr const char* kTitleFileAccess = "Fehler beim Dateizugriff";

// File length, header length with end byte, record length, both counts; for
// a header that does not describe its file, a last line saying so instead of
// the count from the length.
std::string structure_text(const DbfHeader& d);

// A count with its fraction: "3", "3.53"; never a fraction that reads whole.
std::string count_text(double count);

// The notice before a repair; figures, when given, follow on a line of their own.
void show_repair_notice(const std::string& path, const std::string& figures = {});
void show_open_failure(const std::string& path);

}  // namespace tavolix
