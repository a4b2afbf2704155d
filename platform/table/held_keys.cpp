// Key changes held back (see held_keys.h).
#include "platform/table/held_keys.h"

namespace table {

void HeldKeys::stage(const IndexTag* tag, IndexEntry e, bool in) {
    staged_.emplace_back(tag, std::move(e), in);
}

void HeldKeys::hold_staged() {
    for (auto& [tag, e, in] : staged_) {
        Sets& s = held_[tag];
        std::set<IndexEntry>& other = in ? s.out : s.in;
        if (other.erase(e)) {
            --size_;
        } else if ((in ? s.in : s.out).insert(std::move(e)).second) {
            ++size_;
        }
    }
    staged_.clear();
}

std::optional<IndexEntry> HeldKeys::first_of(const IndexTag* tag, const std::string& key) const {
    auto held = held_.find(tag);
    if (held == held_.end()) return std::nullopt;
    auto it = held->second.in.lower_bound({key, 0});
    if (it == held->second.in.end() || it->key != key) return std::nullopt;
    return *it;
}

HeldKeys::Changes HeldKeys::take(const IndexTag* tag) {
    auto held = held_.find(tag);
    if (held == held_.end()) return {};
    // The entries move out of the sets, in order; the sets go with them
    // (so that nothing looks at their order again).
    const auto drain = [](std::set<IndexEntry>& from, std::vector<IndexEntry>& to) {
        to.reserve(from.size());
        for (const IndexEntry& e : from) to.push_back(std::move(const_cast<IndexEntry&>(e)));
        from.clear();
    };
    Changes c;
    drain(held->second.out, c.out);
    drain(held->second.in, c.in);
    size_ -= c.out.size() + c.in.size();
    held_.erase(held);
    return c;
}

void HeldKeys::clear() {
    held_.clear();
    staged_.clear();
    size_ = 0;
}

}  // namespace table
