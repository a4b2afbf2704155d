// The old non-compact IDX: a 512-byte header (0 root, 4 free list, 8 end of
// file, 12 key length, 14 options, 16 key expression, 236 FOR expression)
// and 512-byte uncompressed nodes (0 attributes, 2 key count, 4 left,
// 8 right, then per key the key and a big-endian record number or child).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/table/cdx_node.h"
#include "platform/table/cdx_tag_header.h"

namespace table {

inline constexpr uint16_t kClassicMaxKey = 100;

Parsed<TagHeader> parse_classic_header(std::string_view file);
Parsed<IndexNode> decode_classic_node(std::string_view file, uint32_t offset, uint16_t key_length);

}  // namespace table
