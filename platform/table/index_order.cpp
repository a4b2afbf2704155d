// In-memory order of one tag (see index_order.h).
#include "platform/table/index_order.h"

#include <algorithm>

namespace table {

namespace {

// Holds one tag's entries in two forms, of which in_tree_ says which is current: a sorted array,
// cheap to build and read, and a tree that can change and still find positions. Lookups answer the
// same from either form. The first change that gets past the unique check moves the entries over,
// and they never move back.
std::string describe(const IndexEntry& e) {
    return "record " + std::to_string(e.recno) + " key \"" + e.key + "\"";
}

}  // namespace

IndexOrder::IndexOrder(std::vector<IndexEntry> entries, bool unique)
    : sorted_(std::move(entries)), unique_(unique) {
    std::sort(sorted_.begin(), sorted_.end());
    // A unique order keeps the first record of each key.
    const auto same = [&](const IndexEntry& a, const IndexEntry& b) {
        return unique_ ? a.key == b.key : a == b;
    };
    // Sorting put the lowest record number of each key first, and that one survives: A/7, A/3, B/1
    // in a unique order leave A/3, B/1.
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end(), same), sorted_.end());
}

void IndexOrder::make_tree() {
    if (in_tree_) return;
    for (const IndexEntry& e : sorted_) entries_.insert(e);
    sorted_ = {};
    in_tree_ = true;
}

// The position must be below size(); neither form checks it.
const IndexEntry& IndexOrder::at(size_t position) const {
    return in_tree_ ? *entries_.find_by_order(position) : sorted_[position];
}

// For an entry that is not held, this is the position it would take.
size_t IndexOrder::rank(const IndexEntry& e) const {
    if (in_tree_) return entries_.order_of_key(e);
    return size_t(std::lower_bound(sorted_.begin(), sorted_.end(), e) - sorted_.begin());
}

std::vector<IndexEntry> IndexOrder::ascending() const {
    if (!in_tree_) return sorted_;
    return std::vector<IndexEntry>(entries_.begin(), entries_.end());
}

std::optional<IndexEntry> IndexOrder::first_of(const std::string& key) const {
    // Record number 0 sorts at or before any entry of the key, so the lower bound lands on the
    // key's first one.
    const IndexEntry probe{key, 0};
    if (!in_tree_) {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), probe);
        if (it != sorted_.end() && it->key == key) return *it;
        return std::nullopt;
    }
    auto it = entries_.lower_bound(probe);
    if (it != entries_.end() && it->key == key) return *it;
    return std::nullopt;
}

bool IndexOrder::insert(IndexEntry e) {
    // Tested before make_tree, so a refused key leaves the array as it is.
    if (unique_ && first_of(e.key)) return false;
    make_tree();
    return entries_.insert(std::move(e)).second;
}

// Takes out only the exact pair of key and record number, and returns false when it is not held.
// Records refused earlier are not remembered, so a unique key stays absent until one is inserted.
bool IndexOrder::remove(const IndexEntry& e) {
    make_tree();
    return entries_.erase(e);
}

std::optional<std::string> first_difference(const std::vector<IndexEntry>& held,
                                            const std::vector<IndexEntry>& computed) {
    size_t n = std::min(held.size(), computed.size());
    for (size_t i = 0; i < n; ++i)
        if (held[i] != computed[i])
            return "entry " + std::to_string(i + 1) + ": the index holds " + describe(held[i]) +
                   ", the records give " + describe(computed[i]);
    // Reached only when the shorter list is a prefix of the longer; a key missing in the middle
    // shows above as a differing entry.
    if (held.size() != computed.size())
        return "the index holds " + std::to_string(held.size()) + " keys, the records give " +
               std::to_string(computed.size());
    return std::nullopt;
}

}  // namespace table
