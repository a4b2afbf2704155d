// In-memory order of one tag (see index_order.h).
#include "platform/table/index_order.h"

#include <algorithm>

namespace table {

namespace {

bool key_less(const IndexEntry& e, std::string_view key) {
    return std::string_view(e.key).substr(0, key.size()) < key;
}
bool key_greater(std::string_view key, const IndexEntry& e) {
    return key < std::string_view(e.key).substr(0, key.size());
}

std::string describe(const IndexEntry& e) {
    return "record " + std::to_string(e.recno) + " key \"" + e.key + "\"";
}

}  // namespace

IndexOrder::IndexOrder(std::vector<IndexEntry> entries, bool descending, bool unique)
    : entries_(std::move(entries)), descending_(descending), unique_(unique) {
    std::sort(entries_.begin(), entries_.end());
    if (unique_) {
        auto same_key = [](const IndexEntry& a, const IndexEntry& b) { return a.key == b.key; };
        entries_.erase(std::unique(entries_.begin(), entries_.end(), same_key), entries_.end());
    }
}

size_t IndexOrder::to_order(size_t i) const {
    return descending_ ? entries_.size() - 1 - i : i;
}

const IndexEntry& IndexOrder::at(size_t position) const {
    return entries_[to_order(position)];
}

std::vector<IndexEntry>::const_iterator IndexOrder::lower(const IndexEntry& e) const {
    return std::lower_bound(entries_.begin(), entries_.end(), e,
                            [this](const IndexEntry& a, const IndexEntry& b) {
                                ++examined_;
                                return a < b;
                            });
}

SeekResult IndexOrder::seek(std::string_view key, bool exact, bool near, char pad) const {
    std::string sought(key);
    if (exact && !entries_.empty() && sought.size() < entries_.front().key.size())
        sought.resize(entries_.front().key.size(), pad);
    auto lo = std::lower_bound(entries_.begin(), entries_.end(), sought,
                               [this](const IndexEntry& e, std::string_view k) {
                                   ++examined_;
                                   return key_less(e, k);
                               });
    auto hi = std::upper_bound(lo, entries_.end(), sought,
                               [this](std::string_view k, const IndexEntry& e) {
                                   ++examined_;
                                   return key_greater(k, e);
                               });
    size_t l = size_t(lo - entries_.begin()), h = size_t(hi - entries_.begin());
    if (l < h) return {true, descending_ ? to_order(h - 1) : l};
    if (!near) return {false, size()};
    if (!descending_) return {false, l};
    return {false, l == 0 ? size() : to_order(l - 1)};
}

std::optional<size_t> IndexOrder::position_of(const IndexEntry& e) const {
    auto it = lower(e);
    if (it == entries_.end() || *it != e) return std::nullopt;
    return to_order(size_t(it - entries_.begin()));
}

size_t IndexOrder::next_position(const IndexEntry& e) const {
    const size_t l = size_t(lower(e) - entries_.begin());
    if (!descending_) return l;
    if (l < entries_.size() && entries_[l] == e) return to_order(l);
    return entries_.size() - l;
}

size_t IndexOrder::position_of_record(uint32_t recno) const {
    for (size_t p = 0; p < size(); ++p) {
        ++examined_;
        if (at(p).recno == recno) return p;
    }
    return size();
}

bool IndexOrder::insert(IndexEntry e) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), e);
    if (unique_) {
        bool taken = (it != entries_.end() && it->key == e.key) ||
                     (it != entries_.begin() && std::prev(it)->key == e.key);
        if (taken) return false;
    }
    entries_.insert(it, std::move(e));
    return true;
}

bool IndexOrder::remove(const IndexEntry& e) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), e);
    if (it == entries_.end() || *it != e) return false;
    entries_.erase(it);
    return true;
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
