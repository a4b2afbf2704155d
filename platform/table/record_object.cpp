// Record objects and the prepared names they share.
#include "platform/table/record_object.h"

namespace table {

// Skipped fields make property numbers drift from field numbers, so each read keeps both. Fields
// A, B, A give the names A and B and the reads (0, 0), (1, 1), (2, -1).
RecordLayout::RecordLayout(const Header& h, bool with_memo) {
    for (size_t i = 0; i < h.fields.size(); ++i) {
        const Field& f = h.fields[i];
        if (f.system() || f.type == '0' || (f.in_memo_file() && !with_memo)) continue;
        const bool seen = index_.find(f.name) >= 0;
        reads_.push_back({i, seen ? -1 : int(names_.size())});
        if (seen) continue;
        index_.add(f.name, int(names_.size()));
        names_.push_back(f.name);
    }
}

int RecordLayout::find(std::string_view name) const {
    return index_.find(name);
}

// The size comes from layout_, as the parameter has been moved from by then; layout_ must
// therefore stay declared before values_.
RecordObject::RecordObject(std::shared_ptr<const RecordLayout> layout)
    : layout_(std::move(layout)), values_(layout_->size()) {}

bool RecordObject::has_property(std::string_view name) const {
    return layout_->find(name) >= 0 || rt::Object::has_property(name);
}

rt::Value RecordObject::get_property(std::string_view name) const {
    const int i = layout_->find(name);
    return i >= 0 ? values_[size_t(i)] : rt::Object::get_property(name);
}

// A field's name is looked up before the ordinary bag. Storing a value leaves reshaped_ alone,
// since a refill can overwrite it.
bool RecordObject::set_property(std::string_view name, rt::Value v) {
    const int i = layout_->find(name);
    if (i < 0) return rt::Object::set_property(name, std::move(v));
    values_[size_t(i)] = std::move(v);
    return true;
}

// A refused add changes nothing, so the object stays refillable.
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

// Nothing clears reshaped_, so an object once renamed or extended is never refilled. Other holders
// are not checked here; that is left to the caller.
bool RecordObject::refillable() const {
    return !reshaped_ && !released();
}

}  // namespace table
