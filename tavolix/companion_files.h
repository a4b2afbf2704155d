// The files that belong to a table: all in its folder, sharing its stem. Also
// the completion of a table name the user typed without extension.
#pragma once

#include <string>
#include <string_view>

namespace tavolix {

// The memo extension for a table extension, compared in capitals: PJX PJT,
// SCX SCT, VCX VCT, FRX FRT; every other extension, and none, FPT.
std::string memo_extension(std::string_view table_extension);

std::string memo_file_name(std::string_view table);             // LISTE.FRX: LISTE.FRT
std::string index_file_name(std::string_view table);            // stem and ".cdx"
std::string table_backup_name(std::string_view table);          // stem and ".DBO"
std::string memo_backup_name(std::string_view table);           // stem and ".FPO"
std::string rescue_table_name(std::string_view table);          // stem "_New." EXT in capitals
inline constexpr const char* kTemplateMemoFile = "repair.fpt";  // in the current folder

// The header procedures append ".dbf" to a name without any dot; a dot in a
// folder name counts, so C:\daten.alt\kunden stays as it is.
std::string completed_table_name(std::string_view path);
// The index release gives a file name without extension the extension DBF.
std::string index_release_table_name(std::string_view path);

}  // namespace tavolix
