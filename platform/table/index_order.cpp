// In-memory order of one tag (see index_order.h).
#include "platform/table/index_order.h"

#include <algorithm>
#include <bit>

namespace table {

namespace {

std::string describe(const IndexEntry& e) {
    return "record " + std::to_string(e.recno) + " key \"" + e.key + "\"";
}

}  // namespace

IndexOrder::IndexOrder(std::vector<IndexEntry> entries, bool descending, bool unique)
    : descending_(descending), unique_(unique) {
    std::sort(entries.begin(), entries.end());
    for (IndexEntry& e : entries) {
        // A unique order keeps the first record of each key.
        if (unique_ && !entries_.empty() && std::prev(entries_.end())->key == e.key) continue;
        entries_.insert(std::move(e));
    }
}

size_t IndexOrder::to_order(size_t i) const {
    return descending_ ? entries_.size() - 1 - i : i;
}

size_t IndexOrder::rank(const IndexEntry& e) const {
    // A search descends the tree: about log2(size) entries are looked at.
    examined_ += uint64_t(std::bit_width(entries_.size())) + 1;
    return entries_.order_of_key(e);
}

const IndexEntry& IndexOrder::at(size_t position) const {
    return *entries_.find_by_order(to_order(position));
}

std::vector<IndexEntry> IndexOrder::ascending() const {
    return std::vector<IndexEntry>(entries_.begin(), entries_.end());
}

std::optional<IndexEntry> IndexOrder::first_of(const std::string& key) const {
    auto it = entries_.lower_bound(IndexEntry{key, 0});
    if (it != entries_.end() && it->key == key) return *it;
    return std::nullopt;
}

SeekResult IndexOrder::seek(std::string_view key, bool exact, bool near, char pad) const {
    std::string sought(key);
    if (exact && !entries_.empty() && sought.size() < entries_.begin()->key.size())
        sought.resize(entries_.begin()->key.size(), pad);
    // Keys that begin with sought lie from sought up to the first string
    // above every one of them.
    const size_t l = rank(IndexEntry{sought, 0});
    std::string above = sought;
    while (!above.empty() && uint8_t(above.back()) == 0xFF) above.pop_back();
    size_t h = entries_.size();
    if (!above.empty()) {
        above.back() = char(uint8_t(above.back()) + 1);
        h = rank(IndexEntry{above, 0});
    }
    if (l < h) return {true, descending_ ? to_order(h - 1) : l};
    if (!near) return {false, size()};
    if (!descending_) return {false, l};
    return {false, l == 0 ? size() : to_order(l - 1)};
}

std::optional<size_t> IndexOrder::position_of(const IndexEntry& e) const {
    if (entries_.find(e) == entries_.end()) return std::nullopt;
    return to_order(rank(e));
}

size_t IndexOrder::next_position(const IndexEntry& e) const {
    const size_t l = rank(e);
    if (!descending_) return l;
    if (entries_.find(e) != entries_.end()) return to_order(l);
    return entries_.size() - l;
}

size_t IndexOrder::position_of_record(uint32_t recno) const {
    size_t p = 0;
    for (const IndexEntry& e : entries_) {
        ++examined_;
        if (e.recno == recno) return descending_ ? to_order(p) : p;
        ++p;
    }
    return size();
}

bool IndexOrder::insert(IndexEntry e) {
    if (unique_ && first_of(e.key)) return false;
    return entries_.insert(std::move(e)).second;
}

bool IndexOrder::remove(const IndexEntry& e) {
    return entries_.erase(e);
}

std::optional<std::string> first_difference(const std::vector<IndexEntry>& held,
                                            const std::vector<IndexEntry>& computed) {
    size_t n = std::min(held.size(), computed.size());
    for (size_t i = 0; i < n; ++i)
        if (held[i] != computed[i])
            return "entry " + std::to_string(i + 1) + ": the index holds " + describe(held[i]) +
                   ", the records give " + describe(computed[i]);
    if (held.size() != computed.size())
        return "the index holds " + std::to_string(held.size()) + " keys, the records give " +
               std::to_string(computed.size());
    return std::nullopt;
}

}  // namespace table
