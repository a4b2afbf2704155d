// The fuzz targets: each takes the files of one table, works on them and
// must neither crash nor let an exception other than the engine's errors
// escape. The fuzzer's entry and the replay test call these same functions.
#pragma once

#include <string>

#include "tests/fuzz/targets/table_files.h"

namespace fuzz {

// Opens the table with its memo file and indexes and reads it in full: every
// field and memo of every record, every order in both directions, seeks and
// the verification of the indexes.
void table_read(const TableFiles& files);

// Parses the compound and the single index file alone and lists every tag's
// keys.
void index_format(const TableFiles& files);

// The repair tool's chain on a copy: header check, header repair, memo
// repair, open step, read test and rescue run, then a read in full.
void repair_chain(const TableFiles& files);

// Reads the table at path in full as table_read does, the single index file
// idx opened beside it when not empty. Engine errors are caught and passed over.
void read_in_full(const std::string& path, const std::string& idx);

}  // namespace fuzz
