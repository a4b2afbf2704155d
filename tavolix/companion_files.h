// The files the rescue run makes beside a table, in its folder and sharing its
// stem (the memo file and the index are named by the table engine). Also the
// completion of a table name the user typed without extension.
#pragma once

#include <string>
#include <string_view>

namespace tavolix {

std::string table_backup_name(std::string_view table);  // stem and ".DBO"
std::string memo_backup_name(std::string_view table);   // stem and ".FPO"
std::string rescue_table_name(std::string_view table);  // stem "_New." EXT in capitals
inline constexpr const char* kTemplateMemoFile = "repair.fpt";
// The template memo file beside the program, wherever the tool was started.
std::string template_memo_file();

// The header procedures append ".dbf" to a name without any dot; a dot in a
// folder name counts, so C:\daten.alt\kunden stays as it is.
std::string completed_table_name(std::string_view path);
// The index release gives a file name without extension the extension DBF.
std::string index_release_table_name(std::string_view path);

}  // namespace tavolix
