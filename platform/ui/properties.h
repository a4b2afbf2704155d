// Built-in properties: their names and the per-kind tables that declare them.
//
// Each kind of object declares, in its own source, a table of its built-in
// properties: the name, the creation default and how a value reaches the
// widget. A derived kind's table starts from its base's and adds rows; a row
// of a name the base has replaces the base's default and, when it gives one,
// its way to the widget. Names are matched case-blind through a hash. A name
// is a PropName constant in namespace Prop, declared beside the kind that
// brings it (the ones many kinds share in object.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/value.h"

namespace ui {

class Object;

// A built-in's own spelling, with its case-blind hash.
class PropName {
public:
    constexpr PropName(std::string_view name) : name_(name), hash_(hash_of(name)) {}
    constexpr std::string_view name() const { return name_; }
    constexpr uint64_t hash() const { return hash_; }
    bool operator==(const PropName& other) const;

    // FNV-1a over the name with ASCII letters folded to lower case.
    static constexpr uint64_t hash_of(std::string_view name) {
        uint64_t h = 14695981039346656037ull;
        for (char c : name) {
            const char folded = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            h = (h ^ uint8_t(folded)) * 1099511628211ull;
        }
        return h;
    }

private:
    std::string_view name_;
    uint64_t hash_;
};

// How a stored value reaches the object's widget.
using Shows = std::function<void(Object&, const rt::Value&)>;

struct PropertyRow {
    PropertyRow(PropName name, std::optional<rt::Value> initial = std::nullopt, Shows shows = {})
        : name(name), initial(std::move(initial)), shows(std::move(shows)) {}
    // A row whose way to the widget is a function of the kind K.
    template <class K>
    PropertyRow(PropName name, std::optional<rt::Value> initial,
                void (*shows_on)(K&, const rt::Value&))
        : PropertyRow(name, std::move(initial), [shows_on](Object& o, const rt::Value& v) {
              shows_on(static_cast<K&>(o), v);
          }) {}

    PropName name;
    std::optional<rt::Value> initial;  // none: the base's
    Shows shows;                       // empty: the base's, or nothing to show
};

class Descriptor {
public:
    // The first table, or one that starts from base's rows.
    Descriptor(const Descriptor* base, std::initializer_list<PropertyRow> rows);
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    size_t size() const { return rows_.size(); }
    const PropertyRow& row(size_t i) const { return rows_[i].row; }
    // The table that gave row i its creation default; nullptr: none has.
    const Descriptor* default_from(size_t i) const { return rows_[i].default_from; }
    // The row's place, case-blind; nullopt when the kind has no such property.
    std::optional<size_t> find(std::string_view name) const;
    std::optional<size_t> find(const PropName& name) const;

private:
    struct Entry {
        PropertyRow row;
        const Descriptor* default_from;
    };
    std::optional<size_t> find(uint64_t hash, std::string_view name) const;

    std::vector<Entry> rows_;
    std::unordered_multimap<uint64_t, size_t> index_;
};

}  // namespace ui
