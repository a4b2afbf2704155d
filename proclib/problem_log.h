// Problems the library reports to the host's global error object (oError).
#pragma once

#include <string>
#include <vector>

namespace proclib {

// Calls logproblem(text, source, details...) of the host's error object;
// nothing happens when the object or its operation is missing, and a failing
// call is passed over.
void logproblem(const std::string& text, const std::string& source,
                const std::vector<std::string>& details = {});

}  // namespace proclib
