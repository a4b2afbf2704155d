// The classes a container's MemberClass (or a column's HeaderClass) can name
// for the members it makes itself: per kind of member, by case-blind name,
// the toolkit's own class among them. A later definition replaces one, an
// empty maker removes it; a name without a class raises the class-not-found
// error and makes nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/case_blind.h"
#include "platform/runtime/error.h"
#include "platform/ui/properties.h"

namespace ui {

namespace Prop {
inline constexpr PropName MemberClass{"MemberClass"};
}  // namespace Prop

namespace member_classes {

template <class Own>
using Maker = std::function<std::shared_ptr<Own>()>;

// The classes of the member kind Own, whose toolkit class is named own.
template <class Own>
std::map<std::string, Maker<Own>>& of(std::string_view own) {
    static std::map<std::string, Maker<Own>> classes{
        {rt::fold_case(own), [] { return std::make_shared<Own>(); }}};
    return classes;
}

template <class Own>
void define(std::string_view own, std::string_view name, Maker<Own> make) {
    auto& classes = of<Own>(own);
    if (make)
        classes[rt::fold_case(name)] = std::move(make);
    else
        classes.erase(rt::fold_case(name));
}

template <class Own>
std::shared_ptr<Own> make(std::string_view own, const std::string& name) {
    auto& classes = of<Own>(own);
    auto found = classes.find(rt::fold_case(name));
    if (found == classes.end()) {
        rt::raise(rt::Fault(rt::kErrClassNotFound, "", name));
        return nullptr;
    }
    return found->second();
}

}  // namespace member_classes

}  // namespace ui
