// A place among one tag's entries in ascending order: on an entry, before
// the first or past the last. Each move says whether it stands on an entry;
// from off either end a move the other way comes back to the nearest entry.
// A tag of a compact file is walked through its pages (a seat descends the
// tree, a step follows the leaves' sibling links); an old non-compact IDX
// through its entries in memory.
#pragma once

#include <cstdint>

#include "platform/table/index_order.h"
#include "platform/table/index_pages.h"
#include "platform/table/tag_tree.h"

namespace table {

class EntryCursor {
public:
    virtual ~EntryCursor() = default;
    // On the first entry not below e.
    virtual Parsed<bool> seat(const IndexEntry& e) = 0;
    virtual Parsed<bool> last() = 0;
    virtual Parsed<bool> next() = 0;
    virtual Parsed<bool> prev() = 0;
    // Valid while the cursor stands on an entry.
    virtual const IndexEntry& entry() const = 0;
};

class PageCursor : public EntryCursor {
public:
    PageCursor(IndexPages& pages, uint32_t header_offset, uint16_t key_length, char pad);
    Parsed<bool> seat(const IndexEntry& e) override;
    Parsed<bool> last() override;
    Parsed<bool> next() override;
    Parsed<bool> prev() override;
    const IndexEntry& entry() const override;

private:
    Parsed<bool> seated(Parsed<TagTree::Leaf> leaf);
    Parsed<bool> settle_forward();
    Parsed<bool> settle_backward();
    // The leaf a sibling link leads to, hop leaves on (-1 to the left).
    std::optional<IndexFault> load(uint32_t offset, int hop);
    int64_t size() const { return int64_t(leaf_->entries.size()); }

    IndexPages& pages_;
    TagTree tree_;
    uint16_t key_length_;
    char pad_;
    NodeRef leaf_;
    int64_t at_ = 0;  // -1 before the first entry, size() past the last
    // Leaves on from the one the last seat found: more than the file has
    // pages only where sibling links go round in a circle.
    int64_t hops_ = 0;
    mutable IndexEntry entry_;  // the one stood on, as entry() last gave it
};

class MemoryCursor : public EntryCursor {
public:
    explicit MemoryCursor(const IndexOrder& order) : order_(order) {}
    Parsed<bool> seat(const IndexEntry& e) override;
    Parsed<bool> last() override;
    Parsed<bool> next() override;
    Parsed<bool> prev() override;
    const IndexEntry& entry() const override { return order_.at(size_t(at_)); }

private:
    bool on() const { return at_ >= 0 && at_ < int64_t(order_.size()); }
    const IndexOrder& order_;
    int64_t at_ = 0;
};

}  // namespace table
