// Writing compact index files from sorted keys: a CDX with its tag directory
// and one tree per tag, or a compact IDX with one tree. Each tree is packed
// leaves first, then its interior levels, the root last; the free list is
// empty because every file is written whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/table/cdx_node.h"
#include "platform/table/cdx_tag_header.h"
#include "platform/table/index_fault.h"

namespace table {

struct TagContents {
    std::string name;                 // CDX tags only: 1 to 10 characters
    TagHeader header;                 // root and free list are filled in here
    char pad = ' ';                   // the pad byte of the key type
    uint32_t max_recno = 0;           // the largest record number the leaves must hold
    std::vector<IndexEntry> entries;  // ascending by key, then record number
};

// A fault (offset 0) when the contents break a rule of the format: name,
// key length, expression length, key order.
Parsed<std::string> build_cdx(const std::vector<TagContents>& tags);
Parsed<std::string> build_idx(const TagContents& tag);

}  // namespace table
