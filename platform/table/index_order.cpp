// In-memory order of one tag (see index_order.h).
#include "platform/table/index_order.h"

#include <algorithm>

namespace table {

namespace {

std::string describe(const IndexEntry& e) {
    return "record " + std::to_string(e.recno) + " key \"" + e.key + "\"";
}

}  // namespace

IndexOrder::IndexOrder(std::vector<IndexEntry> entries, bool unique) : unique_(unique) {
    std::sort(entries.begin(), entries.end());
    for (IndexEntry& e : entries) {
        // A unique order keeps the first record of each key.
        if (unique_ && !entries_.empty() && std::prev(entries_.end())->key == e.key) continue;
        entries_.insert(std::move(e));
    }
}

const IndexEntry& IndexOrder::at(size_t position) const {
    return *entries_.find_by_order(position);
}

std::vector<IndexEntry> IndexOrder::ascending() const {
    return std::vector<IndexEntry>(entries_.begin(), entries_.end());
}

std::optional<IndexEntry> IndexOrder::first_of(const std::string& key) const {
    auto it = entries_.lower_bound(IndexEntry{key, 0});
    if (it != entries_.end() && it->key == key) return *it;
    return std::nullopt;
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
