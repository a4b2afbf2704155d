// Reading a whole index file held in memory: a compound index (CDX) with its
// tag directory, a compact IDX, or an old non-compact IDX. Every tag lists its
// header facts and gives its (key, record number) pairs in file order, which
// is ascending key order also for descending tags. Damage is named with the
// offset where it was found; nothing is read past the end of the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/table/cdx_node.h"
#include "platform/table/cdx_tag_header.h"
#include "platform/table/index_fault.h"

namespace table {

enum class IndexFileKind { Compound, CompactSingle, ClassicSingle };

struct IndexTagInfo {
    std::string name;  // upper case; empty for a single index
    uint32_t header_offset = 0;
    TagHeader header;
};

class IndexFile {
public:
    static Parsed<IndexFile> parse_cdx(std::string bytes);
    // Compact or non-compact, as the header's options say.
    static Parsed<IndexFile> parse_idx(std::string bytes);

    IndexFileKind kind() const { return kind_; }
    const std::vector<IndexTagInfo>& tags() const { return tags_; }
    const std::string& bytes() const { return bytes_; }
    // The tag's pairs in file order. Checks node links, cycles, the order of
    // the keys and that each interior key is the last key below it.
    Parsed<std::vector<IndexEntry>> entries(const IndexTagInfo& tag, char pad) const;

private:
    IndexFileKind kind_ = IndexFileKind::Compound;
    std::string bytes_;
    std::vector<IndexTagInfo> tags_;
};

}  // namespace table
