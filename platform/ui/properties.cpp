// Property tables: derivation from a base table and the hashed lookup.
#include "platform/ui/properties.h"

#include "platform/runtime/case_blind.h"

namespace ui {

// The hashes are compared first, so differing names are mostly settled by one integer test; the
// text comparison is still needed because two names can share a hash.
bool PropName::operator==(const PropName& other) const {
    return hash_ == other.hash_ && rt::same_name(name_, other.name_);
}

// Base rows are copied before new ones are added, so a property keeps the same row number in each
// derived table. The base must therefore be complete when this runs.
Descriptor::Descriptor(const Descriptor* base, std::initializer_list<PropertyRow> rows) {
    if (base) {
        rows_ = base->rows_;
        index_ = base->index_;
    }
    for (const PropertyRow& r : rows) {
        if (auto at = find(r.name)) {
            Entry& e = rows_[*at];
            if (r.shows) e.row.shows = r.shows;
            if (r.initial) {
                e.row.initial = r.initial;
                e.default_from = this;
            }
            continue;
        }
        // The index stores the place the row is about to take, so this must come before the
        // push_back.
        index_.emplace(r.name.hash(), rows_.size());
        rows_.push_back({r, r.initial ? this : nullptr});
    }
}

std::optional<size_t> Descriptor::find(uint64_t hash, std::string_view name) const {
    // Several rows can lie under one hash, so each candidate's text is checked.
    auto [from, to] = index_.equal_range(hash);
    for (auto it = from; it != to; ++it)
        if (rt::same_name(rows_[it->second].row.name.name(), name)) return it->second;
    return std::nullopt;
}

std::optional<size_t> Descriptor::find(std::string_view name) const {
    return find(PropName::hash_of(name), name);
}

std::optional<size_t> Descriptor::find(const PropName& name) const {
    return find(name.hash(), name.name());
}

}  // namespace ui
