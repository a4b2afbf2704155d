// Binding system functions from the library's procedures. A binding that
// fails raises its error to the caller's error handling; when that handling
// continues, the call gives 0.
#pragma once

#include <string_view>

#include "platform/runtime/arguments.h"
#include "platform/runtime/value.h"

namespace proclib {

struct ApiFunction {
    std::string_view name;  // the name it is called by
    std::string_view library;
    std::string_view function;
};

// Binds the function unless a binding of its name exists; true when this
// call made the binding.
bool bind_unless_bound(const ApiFunction& f);
// Binds the function anew, replacing a binding of its name; false when the
// binding failed.
bool bind_anew(const ApiFunction& f);
// Releases the binding of the function's name.
void release_binding(const ApiFunction& f);
// Calls the binding of the function's name; 0 when there is none.
rt::Value call_bound(const ApiFunction& f, rt::Arguments& args);

// The integer a system function gave; 0 for no result.
int integer_result(const rt::Value& result);

}  // namespace proclib
