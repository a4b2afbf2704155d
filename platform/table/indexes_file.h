// What the files of a table's open indexes share (see table_indexes.h): an
// open index file, and the fault of a file that does not match its table.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/table/held_keys.h"
#include "platform/table/index_pages.h"
#include "platform/table/table_indexes.h"

namespace table {

struct TableIndexes::File {
    std::string path;
    bool structural = false;
    bool compound = true;
    std::vector<std::unique_ptr<IndexTag>> tags;
    std::optional<IndexPages> pages;  // none for an old non-compact IDX
    HeldKeys held_keys;               // exclusive use: key changes not yet in the trees
    // Exclusive use: per unique tag, the keys more than one record may hold.
    std::map<const IndexTag*, std::set<std::string>> repeated;
    // Shared use, old IDX: its bytes as last read, and its lock during a change.
    std::string seen;
    std::optional<OsFile> lock;
    // Why every use raises 114: its pages could be written neither in part
    // nor whole.
    std::optional<rt::Fault> unusable;
};

inline rt::Fault damaged(const std::string& path, const std::string& reason) {
    return fault(err::kIndexDamaged, path,
                 "Index " + path + " does not match the table: " + reason +
                     ". Delete the index file and re-create the index");
}

}  // namespace table
