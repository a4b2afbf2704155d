// The 512-byte nodes of a compact index tree.
//
// Both kinds start with: 0 attributes (1 root, 2 leaf; 3 both), 2 key count,
// 4 left sibling, 8 right sibling (-1: none).
//   interior: from 12, per key the full key, then its record number and the
//             child page offset, both big-endian
//   leaf:     12 free bytes, 14 record-number mask, 18 duplicate mask,
//             19 trailing mask, 20..22 their bit counts, 23 bytes per entry;
//             from 24 one little-endian entry per key holding, from the low
//             bit up, record number, duplicate count, trailing count; the key
//             suffixes (key length - duplicates - trailing bytes) are packed
//             backwards from the page end
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/index_fault.h"
#include "platform/table/node_entries.h"

namespace table {

namespace node_attr {
inline constexpr uint16_t kRoot = 1;
inline constexpr uint16_t kLeaf = 2;
}  // namespace node_attr

struct IndexNode {
    uint16_t attributes = 0;
    uint32_t left = 0xFFFFFFFFu;
    uint32_t right = 0xFFFFFFFFu;
    NodeEntries entries;             // keys with their record numbers
    std::vector<uint32_t> children;  // interior nodes: one child page per entry
    size_t suffix = 0;               // leaves: the key bytes their entries store
    bool leaf() const { return attributes & node_attr::kLeaf; }
};

using NodeRef = std::shared_ptr<const IndexNode>;

// The page of the node at offset and the head every node kind shares: its
// attributes, key count and siblings; the entries are left to the node kind.
struct NodeHead {
    std::string_view page;
    IndexNode node;
    size_t count = 0;
};
Parsed<NodeHead> read_node_head(std::string_view file, uint32_t offset);

// Decodes the node at offset; pad is the byte trailing counts stand for.
Parsed<IndexNode> decode_node(std::string_view file, uint32_t offset, uint16_t key_length,
                              char pad);
// Decodes one page read from offset.
Parsed<IndexNode> decode_page(std::string_view page, uint32_t offset, uint16_t key_length,
                              char pad);

// How a leaf packs its entries, fixed for a whole tree.
struct LeafLayout {
    int record_bits = 0;
    int count_bits = 0;  // duplicate and trailing counts each
    int bytes_per_entry = 0;
};
// The smallest layout that holds record numbers up to max_recno.
LeafLayout leaf_layout(uint16_t key_length, uint32_t max_recno);

// What encoding a node of a tree needs: its key length, the byte trailing
// counts stand for and, for a leaf, its layout.
struct NodeForm {
    uint16_t key_length = 0;
    char pad = ' ';
    LeafLayout layout;
};

// How a leaf packs key after previous (empty: the leaf's first entry): its
// duplicate and trailing counts and the bytes of it the page stores.
struct KeyCost {
    size_t dup, trail, stored;
};
KeyCost key_cost(std::string_view previous, std::string_view key, const NodeForm& form);
// The key bytes the entries [from, to) of a leaf store, each packed against
// the one before it.
size_t suffix_bytes(const NodeEntries& entries, const NodeForm& form, size_t from = 0,
                    size_t to = SIZE_MAX);
// Whether count entries storing suffix key bytes fit one leaf.
bool leaf_fits(size_t count, size_t suffix, const NodeForm& form);
// The entries of a changed leaf that stand as the page it was changed from
// holds them: its first front entries, and its last back ones, each packed
// against the same key as there.
struct KeptEntries {
    size_t front = 0, back = 0;
    // The key bytes base stores in all, when known: then the bytes of only
    // one side are counted.
    std::optional<size_t> base_suffix;
};
// The page of a leaf of entries, which fit. The kept entries of a leaf on
// page base, laid out alike, take their bytes from base.
std::string leaf_bytes(const NodeEntries& entries, const NodeForm& form, uint16_t attributes,
                       uint32_t left, uint32_t right, std::string_view base = {},
                       KeptEntries kept = {});
// The key bytes a leaf page that leaf_bytes packed stores, by its free space.
size_t packed_suffix(std::string_view page);
// The page of a node that fits (a leaf: taking from base as leaf_bytes does).
std::string encode_node(const IndexNode& n, const NodeForm& form, std::string_view base = {},
                        KeptEntries kept = {});

// Fills leaves from sorted keys: add() refuses a key that no longer fits
// the leaf. The keys added stay alive while it packs.
class LeafPacker {
public:
    explicit LeafPacker(const NodeForm& form) : form_(form) {}
    bool add(std::string_view key);
    size_t count() const { return count_; }
    void clear();

private:
    NodeForm form_;
    std::string_view previous_;
    size_t count_ = 0;
    size_t suffix_ = 0;
};

// Keys an interior node holds.
size_t interior_capacity(uint16_t key_length);
std::string interior_bytes(const IndexNode& n, uint16_t key_length);

}  // namespace table
