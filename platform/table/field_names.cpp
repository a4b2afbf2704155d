// The name index of a header's user fields: open addressing, linear probing.
#include "platform/table/field_names.h"

#include <cstdint>

#include "platform/runtime/case_blind.h"

namespace table {

namespace {

char fold_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// FNV-1a of the name's bytes with bit 5 set: ASCII capitals meet their small
// letters, and the few other bytes it merges only share a hash.
size_t hash_of(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : name) h = (h ^ (uint8_t(c) | 0x20u)) * 0x100000001b3ull;
    return size_t(h);
}

// Whether the name is the folded name once its ASCII letters are folded.
bool meets(std::string_view folded, std::string_view name) {
    if (folded.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (folded[i] != fold_ascii(name[i])) return false;
    return true;
}

}  // namespace

size_t FieldNames::slot_of(std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    size_t s = hash_of(name) & mask;
    while (slots_[s] >= 0 && !meets(entries_[size_t(slots_[s])].folded, name)) s = (s + 1) & mask;
    return s;
}

void FieldNames::place(size_t entry) {
    slots_[slot_of(entries_[entry].folded)] = int(entry);
}

void FieldNames::add(std::string_view name, int position) {
    std::string folded = rt::fold_case(name);
    if (!slots_.empty() && slots_[slot_of(folded)] >= 0) return;
    entries_.push_back({std::move(folded), position});
    if (entries_.size() * 2 > slots_.size()) {
        // At most half full, so that every probe meets an empty slot soon.
        slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, -1);
        for (size_t e = 0; e < entries_.size(); ++e) place(e);
    } else {
        place(entries_.size() - 1);
    }
}

int FieldNames::find(std::string_view name) const {
    if (slots_.empty()) return -1;
    // ASCII letters fold as the slots are probed; any other name is folded first.
    const int entry =
        rt::is_ascii(name) ? slots_[slot_of(name)] : slots_[slot_of(rt::fold_case(name))];
    return entry < 0 ? -1 : entries_[size_t(entry)].position;
}

}  // namespace table
