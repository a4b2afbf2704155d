// The guarded call of the host's logproblem.
#include "proclib/problem_log.h"

#include <exception>

#include "class/basedat/host_objects.h"

namespace proclib {

void logproblem(const std::string& text, const std::string& source) {
    basedat::HostObject* errors = basedat::host::object(basedat::host::kError);
    if (!errors) return;
    try {
        errors->call("logproblem", {rt::Value(text), rt::Value(source)});
    } catch (const std::exception&) {
        // The log is a courtesy of the host; the caller goes on without it.
    }
}

}  // namespace proclib
