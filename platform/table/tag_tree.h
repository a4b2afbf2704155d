// In-place changes of one tag's tree in a compact index file, and its lookup
// of a key. Entries put in or taken out change the leaves that hold them,
// each leaf once for all of its entries, and, where a leaf's last key
// changes, it splits or falls empty, the interior nodes above it. A node
// that no longer fits its page is cut into as many even pieces as it needs
// (the root gets new levels above it); a node that falls empty leaves its
// level and goes on the free list; a root left with one child gives way to
// it. Every page goes through the file's staged pages; a damaged page is
// named by its offset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/table/cdx_node.h"
#include "platform/table/index_pages.h"

namespace table {

class TagTree {
public:
    // The tag whose header lies at header_offset; leaves are packed to hold
    // record numbers up to at least max_recno.
    TagTree(IndexPages& pages, uint32_t header_offset, uint16_t key_length, char pad,
            uint32_t max_recno);

    // Entries out and in, each in ascending order: each leaf they reach is
    // changed once; an entry out that the tree does not hold (a stale index)
    // is left alone.
    std::optional<IndexFault> change_all(std::span<const IndexEntry> out,
                                         std::span<const IndexEntry> in);
    // The first entry of key, none when the tree holds none.
    Parsed<std::optional<IndexEntry>> first_of(const std::string& key);

    struct Leaf {
        uint32_t offset;
        NodeRef node;
    };
    // The leaf where e stands or would stand: the first whose last entry is
    // not below e, else the last leaf.
    Parsed<Leaf> leaf_for(const IndexEntry& e);

private:
    struct Step {
        uint32_t offset;
        NodeRef node;
        size_t child;  // interior nodes: the child the path goes on to
    };
    // What a node became for its parent: its pages with their last entries.
    struct Part {
        IndexEntry last;
        uint32_t offset;
    };
    using Parts = std::vector<Part>;

    Parsed<std::vector<Step>> descend(const IndexEntry& e);
    // Stages leaf, the changed leaf at the end of path with the entries its
    // page holds as they were, and every node above it that changes with it.
    std::optional<IndexFault> settle(const std::vector<Step>& path, IndexNode leaf,
                                     KeptEntries kept);
    Parsed<Parts> place(uint32_t offset, IndexNode& n, bool root, KeptEntries kept = {});
    // Where a node too big for its page is cut into pieces that fit: the
    // first entry of each piece after the first.
    std::vector<size_t> cuts(const IndexNode& n) const;
    Parsed<Parts> split(uint32_t offset, IndexNode& n);
    std::optional<IndexFault> grow_root(Parts parts);
    std::optional<IndexFault> shrink_root(uint32_t offset, uint32_t child);
    std::optional<IndexFault> set_root(uint32_t offset);
    std::optional<IndexFault> unlink(const IndexNode& n);
    std::optional<IndexFault> set_link(uint32_t offset, size_t field, uint32_t value);
    NodeForm form(const IndexNode& n) const;
    void stage(uint32_t offset, IndexNode n);

    IndexPages& pages_;
    uint32_t header_offset_;
    uint16_t key_length_;
    char pad_;
    uint32_t max_recno_;
    NodeForm form_;  // of nodes whose record numbers max_recno holds
};

}  // namespace table
