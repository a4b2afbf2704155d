// The environment a script runs in: its locals before the caller's
// environment, PCOUNT() from its arguments; everything else is the caller's.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/expr/environment.h"
#include "platform/runtime/case_blind.h"

namespace expr {

// Stands in front of another environment and answers two questions itself: variable() looks in
// locals_ before asking inner_, and call_procedure() answers PCOUNT without arguments from
// passed_. The other queries go straight to inner_, so fields and work areas are those of the
// wrapped environment. Locals enter through declare_local() and are changed through the pointer
// local() gives; both fold the name first. inner_ is held by reference, so it must outlive this
// object.
class ScriptEnvironment : public Environment {
public:
    ScriptEnvironment(Environment& inner, size_t passed) : inner_(inner), passed_(passed) {}

    std::optional<FieldRead> field(std::string_view alias, std::string_view name) const override {
        return inner_.field(alias, name);
    }
    std::optional<AreaState> area(const AreaRef& which) const override {
        return inner_.area(which);
    }
    std::string field_name(const AreaRef& which, int n) const override {
        return inner_.field_name(which, n);
    }
    int current_area() const override { return inner_.current_area(); }
    int free_area(bool highest) const override { return inner_.free_area(highest); }
    std::optional<rt::Value> variable(std::string_view name) const override {
        if (const rt::Value* v = local(name)) return *v;
        return inner_.variable(name);
    }
    Outcome call_procedure(std::string_view name, rt::Arguments& args) override {
        if (rt::same_name(name, "PCOUNT") && args.count() == 0)
            return rt::Value(static_cast<double>(passed_), 0);
        return inner_.call_procedure(name, args);
    }
    Outcome call_method(const rt::ObjectRef& object, std::string_view method,
                        std::vector<rt::Value>& args) override {
        return inner_.call_method(object, method, args);
    }

    // The pointer reaches into the map, so writing through it changes the local, and std::map
    // keeps it valid while further locals are added. Null means there is no such local.
    rt::Value* local(std::string_view name) {
        auto it = locals_.find(rt::fold_case(name));
        return it == locals_.end() ? nullptr : &it->second;
    }
    const rt::Value* local(std::string_view name) const {
        auto it = locals_.find(rt::fold_case(name));
        return it == locals_.end() ? nullptr : &it->second;
    }
    void declare_local(std::string_view name, rt::Value v) {
        // Declaring a name again replaces its value in the same entry: "Total" and "TOTAL" are one
        // local.
        locals_[rt::fold_case(name)] = std::move(v);
    }

private:
    Environment& inner_;
    size_t passed_;
    std::map<std::string, rt::Value> locals_;
};

}  // namespace expr
