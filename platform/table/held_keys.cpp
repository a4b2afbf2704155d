// Keys held back for appends (see held_keys.h).
#include "platform/table/held_keys.h"

namespace table {

void HeldKeys::stage(const IndexTag* tag, IndexEntry e) {
    staged_.emplace_back(tag, std::move(e));
}

void HeldKeys::hold_staged() {
    for (auto& [tag, e] : staged_)
        if (held_[tag].insert(std::move(e)).second) ++size_;
    staged_.clear();
}

std::optional<IndexEntry> HeldKeys::first_of(const IndexTag* tag, const std::string& key) const {
    auto keys = held_.find(tag);
    if (keys == held_.end()) return std::nullopt;
    auto it = keys->second.lower_bound({key, 0});
    if (it == keys->second.end() || it->key != key) return std::nullopt;
    return *it;
}

std::vector<IndexEntry> HeldKeys::take(const IndexTag* tag) {
    auto keys = held_.find(tag);
    if (keys == held_.end()) return {};
    std::vector<IndexEntry> out(keys->second.begin(), keys->second.end());
    size_ -= out.size();
    held_.erase(keys);
    return out;
}

void HeldKeys::clear() {
    held_.clear();
    staged_.clear();
    size_ = 0;
}

}  // namespace table
