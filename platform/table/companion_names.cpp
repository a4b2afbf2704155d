// Companion names by the case of the table's extension, or as found on disk.
#include "platform/table/companion_names.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/files/files.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/names.h"

namespace table {

namespace {

// Capitals for an extension with capital letters and no small ones, or none.
bool in_capitals(std::string_view ext) {
    bool capital = false;
    for (char c : ext) {
        if (std::islower(uint8_t(c))) return false;
        capital = capital || std::isupper(uint8_t(c));
    }
    return capital || ext.empty();
}

// ext given in capitals.
std::string companion_path(std::string_view table_path, std::string ext) {
    if (!in_capitals(files::extension(table_path)))
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](char c) { return char(std::tolower(uint8_t(c))); });
    const std::string name = files::force_extension(table_path, ext);
    return files::exists(name) ? files::resolve(name) : name;
}

}  // namespace

std::string memo_path_for(std::string_view table_path) {
    const std::string ext = upper_name(files::extension(table_path));
    if (ext == "PJX") return companion_path(table_path, "PJT");
    if (ext == "SCX") return companion_path(table_path, "SCT");
    if (ext == "VCX") return companion_path(table_path, "VCT");
    if (ext == "FRX") return companion_path(table_path, "FRT");
    return companion_path(table_path, "FPT");
}

std::string structural_index_path(std::string_view table_path) {
    return companion_path(table_path, "CDX");
}

std::string fresh_table_path(std::string_view folder) {
    return std::string(folder) + rt::unique_name() + "_" + std::to_string(::getpid()) + ".dbf";
}

}  // namespace table
