// The guarded call of the host's logproblem.
#include "proclib/problem_log.h"

#include <exception>

#include "proclib/host_objects.h"

namespace proclib {

void logproblem(const std::string& text, const std::string& source,
                const std::vector<std::string>& details) {
    HostObject* errors = host::object(host::kError);
    if (!errors) return;
    try {
        std::vector<rt::Value> args{rt::Value(text), rt::Value(source)};
        for (const std::string& d : details) args.emplace_back(d);
        errors->call("logproblem", args);
    } catch (const std::exception&) {
        // The log is a courtesy of the host; the caller goes on without it.
    }
}

}  // namespace proclib
