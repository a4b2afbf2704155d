// Record objects and the prepared names they share.
#include "platform/table/record_object.h"

#include <algorithm>
#include <bit>

#include "platform/runtime/case_blind.h"

namespace table {

namespace {

char upper_ascii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

uint32_t folded_hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(upper_ascii(c))) * 16777619u;
    return h;
}

}  // namespace

RecordLayout::RecordLayout(const Header& h, bool with_memo) {
    for (size_t i = 0; i < h.fields.size(); ++i) {
        const Field& f = h.fields[i];
        if (f.system() || f.type == '0' || (f.in_memo_file() && !with_memo)) continue;
        int seen = -1;
        for (size_t k = 0; k < names_.size() && seen < 0; ++k)
            if (rt::same_name(names_[k], f.name)) seen = int(k);
        reads_.push_back({i, seen < 0 ? int(names_.size()) : -1});
        if (seen < 0) names_.push_back(f.name);
    }
    // At most a quarter full, so every probe soon ends at an empty slot.
    slots_.assign(std::max<size_t>(16, std::bit_ceil(4 * names_.size())), 0);
    for (size_t k = 0; k < names_.size(); ++k) {
        if (!rt::is_ascii(names_[k])) {
            others_.push_back(uint32_t(k));
            continue;
        }
        size_t s = folded_hash(names_[k]) & (slots_.size() - 1);
        while (slots_[s]) s = (s + 1) & (slots_.size() - 1);
        slots_[s] = uint32_t(k + 1);
    }
}

int RecordLayout::find(std::string_view name) const {
    if (!rt::is_ascii(name)) {
        for (size_t i = 0; i < names_.size(); ++i)
            if (rt::same_name(names_[i], name)) return int(i);
        return -1;
    }
    for (size_t s = folded_hash(name) & (slots_.size() - 1); slots_[s];
         s = (s + 1) & (slots_.size() - 1))
        if (rt::same_ascii_name(names_[slots_[s] - 1], name)) return int(slots_[s] - 1);
    // A name outside ASCII may still fold to an ASCII one.
    for (uint32_t i : others_)
        if (rt::same_name(names_[i], name)) return int(i);
    return -1;
}

RecordObject::RecordObject(std::shared_ptr<const RecordLayout> layout)
    : layout_(std::move(layout)), values_(layout_->size()) {}

bool RecordObject::has_property(std::string_view name) const {
    return layout_->find(name) >= 0 || rt::Object::has_property(name);
}

rt::Value RecordObject::get_property(std::string_view name) const {
    const int i = layout_->find(name);
    return i >= 0 ? values_[size_t(i)] : rt::Object::get_property(name);
}

bool RecordObject::set_property(std::string_view name, rt::Value v) {
    const int i = layout_->find(name);
    if (i < 0) return rt::Object::set_property(name, std::move(v));
    values_[size_t(i)] = std::move(v);
    return true;
}

bool RecordObject::add_property(std::string_view name, rt::Value initial) {
    if (!rt::Object::add_property(name, std::move(initial))) return false;
    reshaped_ = true;
    return true;
}

std::vector<std::string> RecordObject::added_properties() const {
    std::vector<std::string> names;
    names.reserve(layout_->size());
    for (size_t i = 0; i < layout_->size(); ++i) names.push_back(layout_->name(i));
    for (std::string& n : rt::Object::added_properties()) names.push_back(std::move(n));
    return names;
}

void RecordObject::set_name(std::string name) {
    reshaped_ = true;
    rt::Object::set_name(std::move(name));
}

bool RecordObject::refillable() const {
    return !reshaped_ && !released();
}

}  // namespace table
