// The 1024-byte header of a compact index: the file header of a CDX (which
// heads the tag directory), each tag's header, and the header of a compact IDX.
//
//   0    root page offset          4  free-page list head (0 or -1: none)
//   8    version counter          12  key length (2 bytes, at most 240)
//   14   options                  15  signature
//   16   header length 0x400      18  page length 0x200 (written as others do)
//   494  collation (8 bytes; zeros: machine)
//   502  0 ascending, 1 descending
//   504  FOR expression position  506  its length with the NUL
//   508  key expression position  510  its length with the NUL
//   512  expression pool: key expression, NUL, FOR expression, NUL
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table/index_fault.h"

namespace table {

inline constexpr uint32_t kIndexPage = 512;
inline constexpr uint32_t kTagHeaderSize = 1024;
inline constexpr uint16_t kMaxKeyLength = 240;
inline constexpr size_t kMaxTagName = 10;
inline constexpr uint32_t kNoPage = 0xFFFFFFFFu;

namespace tag_option {
inline constexpr uint8_t kUnique = 0x01;
inline constexpr uint8_t kCandidate = 0x04;  // seen on primary and candidate tags
inline constexpr uint8_t kForClause = 0x08;
inline constexpr uint8_t kCompact = 0x20;
inline constexpr uint8_t kCompound = 0x40;
inline constexpr uint8_t kDirectory = 0x80;
}  // namespace tag_option

struct TagHeader {
    uint32_t root = 0;
    uint32_t free_list = 0;
    uint32_t version = 0;
    uint16_t key_length = 0;
    uint8_t options = tag_option::kCompact | tag_option::kCompound;
    uint8_t signature = 1;
    bool descending = false;
    std::string key_expression;
    std::string for_expression;
    std::array<uint8_t, 8> collation{};

    bool unique() const { return options & tag_option::kUnique; }
    bool candidate() const { return options & tag_option::kCandidate; }
    bool compact() const { return options & tag_option::kCompact; }
    // Empty for the machine collation, else the name stored in the header.
    std::string collation_name() const;
    bool machine_collation() const { return collation_name().empty(); }
};

// Reads the header at offset of file; checks the key length and the pool.
Parsed<TagHeader> parse_tag_header(std::string_view file, uint32_t offset);
// The 1024 bytes of a header. The expressions must fit the pool together.
std::string tag_header_bytes(const TagHeader& h);
// Whether key and FOR expressions fit the 512-byte pool.
bool expressions_fit(std::string_view key, std::string_view for_expression);
// Free-list heads other software leaves: 0 and -1 both mean none.
inline bool no_page(uint32_t offset) {
    return offset == 0 || offset == kNoPage;
}

}  // namespace table
