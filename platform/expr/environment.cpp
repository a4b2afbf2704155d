// Environment: the neutral defaults of every lookup.
#include "platform/expr/environment.h"

#include "platform/expr/failure.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace expr {

// Answers every lookup as if no table were open: fields and areas come back empty and area numbers
// are fixed. Variables and procedures go to the run time's stores, and a call that cannot be
// answered returns a fault as its outcome.
std::optional<FieldRead> Environment::field(std::string_view, std::string_view) const {
    return std::nullopt;
}

std::optional<AreaState> Environment::area(const AreaRef&) const {
    return std::nullopt;
}

std::string Environment::field_name(const AreaRef&, int) const {
    return {};
}

int Environment::current_area() const {
    return 1;
}

int Environment::free_area(bool highest) const {
    // With every area free, the lowest is 1 and the highest 32767.
    return highest ? 32767 : 1;
}

std::optional<rt::Value> Environment::variable(std::string_view name) const {
    return rt::variables().get(name);
}

Outcome Environment::call_procedure(std::string_view name, rt::Arguments& args) {
    // An empty result means the registry has no such name.
    if (auto result = rt::procedures().call(name, args)) return std::move(*result);
    return rt::Fault(rt::kErrFileNotFound, {}, std::string(name) + ".prg");
}

Outcome Environment::call_method(const rt::ObjectRef&, std::string_view method,
                                 std::vector<rt::Value>&) {
    return rt::Fault(rt::kErrPropertyNotFound, "Property " + std::string(method) + " is not found.",
                     std::string(method));
}

}  // namespace expr
