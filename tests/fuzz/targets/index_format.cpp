// The index-format target: the compound and the single index file parsed alone.
#include <string>

#include "platform/table/index_file.h"
#include "tests/fuzz/targets/targets.h"

namespace fuzz {

namespace {

void list_keys(const table::Parsed<table::IndexFile>& parsed) {
    const auto* file = std::get_if<table::IndexFile>(&parsed);
    if (!file) return;
    for (const table::IndexTagInfo& tag : file->tags())
        for (char pad : {' ', '\0'}) (void)file->entries(tag, pad);
}

}  // namespace

void index_format(const TableFiles& files) {
    if (!files.cdx.empty()) list_keys(table::IndexFile::parse_cdx(files.cdx));
    if (!files.idx.empty()) list_keys(table::IndexFile::parse_idx(files.idx));
}

}  // namespace fuzz
