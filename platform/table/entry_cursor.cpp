// Cursors over a tag's entries (see entry_cursor.h).
#include "platform/table/entry_cursor.h"

#include <algorithm>
#include <cstdlib>

#include "platform/table/cdx_tag_header.h"

namespace table {

// Steps through one tag's entries in ascending order, over leaf pages or over an order in memory.
// In the page cursor, seat() and last() descend the tree and restart the hop count; next() and
// prev() shift the place by one, and the settle methods then cross sibling links through load()
// until the place is on an entry or the links end. seat() or last() must have found a leaf before
// the other moves or entry(), which all read it.
PageCursor::PageCursor(IndexPages& pages, uint32_t header_offset, uint16_t key_length, char pad)
    : pages_(pages), tree_(pages, header_offset, key_length, pad, 0), key_length_(key_length),
      pad_(pad) {}

Parsed<bool> PageCursor::seated(Parsed<TagTree::Leaf> leaf) {
    if (auto* f = fault_of(leaf)) return *f;
    leaf_ = std::move(std::get<TagTree::Leaf>(leaf).node);
    hops_ = 0;
    return true;
}

Parsed<bool> PageCursor::seat(const IndexEntry& e) {
    auto r = seated(tree_.leaf_for(e));
    if (auto* f = fault_of(r)) return *f;
    // Where the whole leaf sorts below e this is size(), and settling moves on to the next leaf's
    // first entry.
    at_ = int64_t(leaf_->entries.lower_bound(e));
    return settle_forward();
}

const IndexEntry& PageCursor::entry() const {
    entry_.key.assign(leaf_->entries.key(size_t(at_)));
    entry_.recno = leaf_->entries.recno(size_t(at_));
    return entry_;
}

Parsed<bool> PageCursor::last() {
    auto r = seated(tree_.leaf_for({std::string(key_length_, '\xFF'), UINT32_MAX}));
    if (auto* f = fault_of(r)) return *f;
    // Starts one past the end, so prev() also deals with an empty root leaf: 0 becomes -1 and the
    // answer is false.
    at_ = size();
    return prev();
}

Parsed<bool> PageCursor::next() {
    if (at_ < size()) ++at_;
    return settle_forward();
}

Parsed<bool> PageCursor::prev() {
    if (at_ >= 0) --at_;
    return settle_backward();
}

Parsed<bool> PageCursor::settle_forward() {
    while (at_ >= size()) {
        if (no_page(leaf_->right)) {
            at_ = size();
            return false;
        }
        if (auto f = load(leaf_->right, 1)) return *f;
        at_ = 0;
    }
    return true;
}

Parsed<bool> PageCursor::settle_backward() {
    while (at_ < 0) {
        if (no_page(leaf_->left)) {
            at_ = -1;
            return false;
        }
        if (auto f = load(leaf_->left, -1)) return *f;
        at_ = size() - 1;
    }
    return true;
}

std::optional<IndexFault> PageCursor::load(uint32_t offset, int hop) {
    // Hops are signed, so three leaves right and three back net 0, and a long walk to and fro is
    // not taken for a circle.
    if (std::abs(hops_ + hop) > int64_t(pages_.pages()))
        return IndexFault{offset, "sibling links go round in a circle"};
    auto node = pages_.node(offset, key_length_, pad_);
    if (auto* f = fault_of(node)) return *f;
    NodeRef& n = std::get<NodeRef>(node);
    // Only a root leaf is ever empty: a sibling without entries is damage
    // that would stop no walk.
    if (!n->leaf() || n->entries.empty())
        return IndexFault{offset, "sibling link leads to no leaf"};
    leaf_ = std::move(n);
    hops_ += hop;
    return std::nullopt;
}

Parsed<bool> MemoryCursor::seat(const IndexEntry& e) {
    at_ = int64_t(order_.rank(e));
    return on();
}

Parsed<bool> MemoryCursor::last() {
    at_ = int64_t(order_.size()) - 1;
    return on();
}

Parsed<bool> MemoryCursor::next() {
    if (at_ < int64_t(order_.size())) ++at_;
    return on();
}

Parsed<bool> MemoryCursor::prev() {
    if (at_ >= 0) --at_;
    return on();
}

}  // namespace table
