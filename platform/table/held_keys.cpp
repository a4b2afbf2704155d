// Key changes held back (see held_keys.h).
#include "platform/table/held_keys.h"

#include <algorithm>

namespace table {

// Collects index entries to be added to or removed from each tag, so that they can be applied in
// one batch. Entries wait in a staging list until hold_staged() files them under their tag;
// first_of() looks among the held ones only, and take() hands over a tag's net changes, sorted and
// without repeats, and forgets the tag.
void HeldKeys::stage(const IndexTag* tag, IndexEntry e, bool in) {
    staged_.emplace_back(tag, std::move(e), in);
}

void HeldKeys::hold_staged() {
    for (auto& [tag, e, in] : staged_) {
        Held& h = held_[tag];
        // Copies the entry into the sorted set, if there is one, before the next line moves it
        // away.
        if (auto& sorted = in ? h.sorted_in : h.sorted_out) sorted->insert(e);
        (in ? h.in : h.out).push_back(std::move(e));
        ++size_;
    }
    staged_.clear();
}

std::optional<IndexEntry> HeldKeys::first_of(const IndexTag* tag, const std::string& key) {
    auto held = held_.find(tag);
    if (held == held_.end()) return std::nullopt;
    Held& h = held->second;
    // Both sets are built together, so testing one is enough here and below.
    if (!h.sorted_in) {
        h.sorted_in.emplace(h.in.begin(), h.in.end());
        h.sorted_out.emplace(h.out.begin(), h.out.end());
    }
    // An entry held to go in more often than to leave.
    auto it = h.sorted_in->lower_bound({key, 0});
    while (it != h.sorted_in->end() && it->key == key) {
        const auto ins = h.sorted_in->count(*it);
        if (ins > h.sorted_out->count(*it)) return *it;
        // Skips all equal copies at once, since their count has been weighed already.
        std::advance(it, std::ptrdiff_t(ins));
    }
    return std::nullopt;
}

HeldKeys::Changes HeldKeys::take(const IndexTag* tag) {
    auto held = held_.find(tag);
    if (held == held_.end()) return {};
    Changes c{std::move(held->second.out), std::move(held->second.in)};
    // Taken before cancelling, because size_ counts every held entry.
    size_ -= c.out.size() + c.in.size();
    held_.erase(held);
    // Appends often come in order already.
    for (auto* list : {&c.out, &c.in})
        if (!std::is_sorted(list->begin(), list->end())) std::sort(list->begin(), list->end());
    // What went in and left again (or left and came back) cancels out; an
    // entry stays once.
    std::vector<IndexEntry> out, in;
    size_t o = 0, i = 0;
    while (o < c.out.size() || i < c.in.size()) {
        if (i == c.in.size() || (o < c.out.size() && c.out[o] < c.in[i])) {
            if (out.empty() || out.back() != c.out[o]) out.push_back(std::move(c.out[o]));
            ++o;
        } else if (o == c.out.size() || c.in[i] < c.out[o]) {
            if (in.empty() || in.back() != c.in[i]) in.push_back(std::move(c.in[i]));
            ++i;
        } else {
            // Equal entries cancel one for one: two in and one out leave one in.
            ++o;
            ++i;
        }
    }
    return {std::move(out), std::move(in)};
}

void HeldKeys::clear() {
    held_.clear();
    staged_.clear();
    size_ = 0;
}

}  // namespace table
