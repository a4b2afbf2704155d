// The object a record is read into: one property per field, named as the
// field. The names and their case-blind lookup are prepared once per table
// (RecordLayout) and shared by every record object of it; each object holds
// only the values. Properties added to it later live in the ordinary bag.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/table/dbf_header.h"
#include "platform/table/field_names.h"

namespace table {

class RecordLayout {
public:
    // The user fields of h, memo fields only when with_memo; a name met a
    // second time keeps its first field's value, but its field is read too.
    RecordLayout(const Header& h, bool with_memo);

    // The fields read, in order: the index into h.fields and the property
    // that takes the value, -1 for none.
    struct Read {
        size_t field;
        int property;
    };
    const std::vector<Read>& reads() const { return reads_; }
    size_t size() const { return names_.size(); }
    const std::string& name(size_t i) const { return names_[i]; }
    // The property of that name, case-blind; -1 when none.
    int find(std::string_view name) const;

private:
    std::vector<std::string> names_;
    std::vector<Read> reads_;
    FieldNames index_;  // the property of each name
};

class RecordObject : public rt::Object {
public:
    explicit RecordObject(std::shared_ptr<const RecordLayout> layout);

    bool has_property(std::string_view name) const override;
    rt::Value get_property(std::string_view name) const override;
    bool set_property(std::string_view name, rt::Value v) override;
    bool add_property(std::string_view name, rt::Value initial) override;
    using rt::Object::add_property;
    std::vector<std::string> added_properties() const override;
    void set_name(std::string name) override;

    const RecordLayout& layout() const { return *layout_; }
    rt::Value& value(size_t i) { return values_[i]; }
    // Whether the table may fill it again for the next record once nobody
    // else holds it: it still has the shape and name of a fresh one.
    bool refillable() const;

private:
    std::shared_ptr<const RecordLayout> layout_;
    std::vector<rt::Value> values_;
    bool reshaped_ = false;
};

}  // namespace table
