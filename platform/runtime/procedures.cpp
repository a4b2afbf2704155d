// The procedure registry and how a registered procedure is run.
#include "platform/runtime/procedures.h"

#include "platform/runtime/call_stack.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/variables.h"

namespace rt {

Procedures& procedures() {
    static Procedures registry;
    return registry;
}

void Procedures::add(std::string_view name, Procedure body) {
    entries_[fold_case(name)] = {std::string(name),
                                 std::make_shared<const Procedure>(std::move(body))};
}

bool Procedures::remove(std::string_view name) {
    return entries_.erase(fold_case(name)) > 0;
}

bool Procedures::has(std::string_view name) const {
    return entries_.contains(fold_case(name));
}

std::optional<Value> Procedures::call(std::string_view name, Arguments& args) {
    const auto it = entries_.find(fold_case(name));
    if (it == entries_.end()) return std::nullopt;
    // Held for the call, so a procedure may replace or remove itself while it runs.
    const std::shared_ptr<const Procedure> body = it->second.body;
    // What the procedure set reaches the caller also when an unwind passes through.
    struct WriteBack {
        Arguments& args;
        ~WriteBack() { args.write_back(); }
    } write_back{args};
    Value result(true);
    run_program(it->second.name, [&] {
        PrivateFrame privates;
        result = (*body)(args);
    });
    return result;
}

}  // namespace rt
