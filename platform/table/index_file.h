// Reading an index file: a compound index (CDX) with its tag directory, a
// compact IDX, or an old non-compact IDX (held whole in memory); compact files
// also page by page. Every tag lists its
// header facts and gives its (key, record number) pairs in file order, which
// is ascending key order also for descending tags. Damage is named with the
// offset where it was found; nothing is read past the end of the bytes.
#pragma once

#include <cstdint>
#include <functional>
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

// A compact index file read by pages: count bytes at offset, where offset and
// count are whole pages inside the file's length.
struct IndexSource {
    std::function<Parsed<std::string>(uint32_t offset, size_t count)> read;
    uint64_t length = 0;
};

// The tags of a compact file, compound or single, from its headers and tag
// directory only.
Parsed<std::vector<IndexTagInfo>> read_compact_tags(const IndexSource& file, bool compound);
// The header of the tag at offset as the file holds it now.
Parsed<TagHeader> read_tag_header(const IndexSource& file, uint32_t offset);
// A compact tree's pairs in file order. Checks node links, cycles, the order
// of the keys and that each interior key is the last key below it.
Parsed<std::vector<IndexEntry>> compact_entries(const IndexSource& file, uint32_t root,
                                                uint16_t key_length, char pad);

class IndexFile {
public:
    static Parsed<IndexFile> parse_cdx(std::string bytes);
    // Compact or non-compact, as the header's options say.
    static Parsed<IndexFile> parse_idx(std::string bytes);

    IndexFileKind kind() const { return kind_; }
    const std::vector<IndexTagInfo>& tags() const { return tags_; }
    // The tag's pairs in file order (see compact_entries).
    Parsed<std::vector<IndexEntry>> entries(const IndexTagInfo& tag, char pad) const;

private:
    IndexSource source() const;
    IndexFileKind kind_ = IndexFileKind::Compound;
    std::string bytes_;
    std::vector<IndexTagInfo> tags_;
};

}  // namespace table
