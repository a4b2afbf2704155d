// Names of a table's backup and rescue files, of the template memo file, and
// completed table names.
#include "tavolix/companion_files.h"

#include "platform/files/files.h"
#include "platform/runtime/codepage.h"
#include "proclib/folders.h"

namespace tavolix {

// No separator is put in between, so the start folder has to end in one.
std::string template_memo_file() {
    return proclib::jStartDir() + kTemplateMemoFile;
}

std::string table_backup_name(std::string_view table) {
    return files::force_extension(table, "DBO");
}

std::string memo_backup_name(std::string_view table) {
    return files::force_extension(table, "FPO");
}

// The dot is part of the inserted text: C:\daten\kunden.dbf gives C:\daten\kunden_New.DBF.
std::string rescue_table_name(std::string_view table) {
    return files::folder_of(table) + files::stem(table) + "_New." +
           rt::upper(files::extension(table));
}

std::string completed_table_name(std::string_view path) {
    std::string name(path);
    // Searches the whole path, so ..\kunden stays without extension while kunden becomes
    // kunden.dbf.
    if (name.find('.') == std::string::npos) name += ".dbf";
    return name;
}

std::string index_release_table_name(std::string_view path) {
    // Relies on the file layer's idea of an extension, not on a search for a dot, so it can
    // complete a path that completed_table_name leaves alone.
    return files::extension(path).empty() ? files::force_extension(path, "DBF") : std::string(path);
}

}  // namespace tavolix
