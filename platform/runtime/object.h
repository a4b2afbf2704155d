// Object: the base of every object the application language can reference
// (forms, controls, timers, custom objects, record objects of SCATTER NAME).
//
// It owns the run-time property bag: properties added by name at run time, read
// and written case-blind. Classes with typed built-in properties (platform/ui)
// override the virtual accessors and fall back to the bag. Release marks the
// object released; every Value that references it then reads as null.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/value.h"

namespace rt {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The class chain, most derived first, lower case ("jform", "form").
    virtual std::vector<std::string> class_chain() const { return {"custom"}; }
    virtual std::string name() const { return name_; }
    virtual void set_name(std::string name) { name_ = std::move(name); }

    // Properties by name, case-blind. has_property covers built-ins and the bag.
    virtual bool has_property(std::string_view name) const;
    virtual Value get_property(std::string_view name) const;    // null Value when missing
    virtual bool set_property(std::string_view name, Value v);  // false when missing
    // Adds to the bag; an existing property (built-in or added) keeps its value.
    // False when it existed. Virtual, so that code adding through an Object&
    // meets a kind's built-in of that name as the kind's own call does.
    virtual bool add_property(std::string_view name, Value initial);
    virtual bool add_property(std::string_view name) { return add_property(name, Value(false)); }
    // Room for `count` properties in the bag, for callers that add many at once.
    void reserve_properties(size_t count) { bag_.reserve(count); }
    // Names in the bag, in the order they were added; kinds that keep run-time
    // properties outside the bag list those too.
    virtual std::vector<std::string> added_properties() const;

    // Whether a method (event or operation) has code, own or inherited; the
    // error routing asks this of containers.
    virtual bool has_method_code(std::string_view method) const;

    bool released() const { return released_; }
    virtual void release() { released_ = true; }

private:
    struct Property {
        std::string name;  // kept as given; looked up case-blind
        bool ascii;        // the name is plain ASCII, compared without folding
        Value value;
    };
    const Property* find_in_bag(std::string_view name) const;

    std::string name_;
    bool released_ = false;
    std::vector<Property> bag_;
};

}  // namespace rt
