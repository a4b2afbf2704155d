// Bindings made by the library's procedures, their failures raised.
#include "proclib/api_binding.h"

#include "platform/os/bindings.h"
#include "platform/runtime/error.h"

namespace proclib {

// Turns the outcome of os::bind and os::call into plain values, so that callers need no error
// handling of their own: a failed binding becomes false, a call without a result 0.
bool bind_anew(const ApiFunction& f) {
    return rt::guarded<rt::Ok>([&] { return os::bind(f.name, f.library, f.function); }).has_value();
}

// An existing binding is kept even if it names another library or function.
bool bind_unless_bound(const ApiFunction& f) {
    return !os::is_bound(f.name) && bind_anew(f);
}

void release_binding(const ApiFunction& f) {
    os::release(f.name);
}

rt::Value call_bound(const ApiFunction& f, rt::Arguments& args) {
    return os::call(f.name, args).value_or(rt::Value(0));
}

// Null and texts give 0; fractions are cut off.
int integer_result(const rt::Value& result) {
    return result.is_numeric() && !result.is_null() ? int(result.as_number()) : 0;
}

}  // namespace proclib
