// The procedures of the running application, by name.
//
// Whatever code calls by name is registered here once: procedures, menu
// programs, form builders, class and module entries, command texts. A
// procedure is a callable that takes the call's Arguments and gives its
// result. Names are case-blind, as the language's are; registering a name
// again replaces the callable.
//
// call() runs the procedure as a program: it opens a call-stack frame of the
// procedure's name and a private-variable frame, both gone on return; a cancel
// aimed at that name ends the procedure there (its result is then .T.). After
// the return, or an unwind through it, the arguments passed by reference are
// written back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/arguments.h"
#include "platform/runtime/value.h"

namespace rt {

using Procedure = std::function<Value(Arguments&)>;

class Procedures {
public:
    void add(std::string_view name, Procedure body);
    bool remove(std::string_view name);  // false when nothing was registered
    bool has(std::string_view name) const;

    // The procedure's result; nullopt when nothing of that name is registered.
    std::optional<Value> call(std::string_view name, Arguments& args);

private:
    struct Entry {
        std::string name;  // as registered
        std::shared_ptr<const Procedure> body;
    };
    std::map<std::string, Entry> entries_;  // by folded name
};

// The application's one registry.
Procedures& procedures();

}  // namespace rt
