// Problems the library reports to the host's global error object (oError).
#pragma once

#include <string>

namespace proclib {

// Calls logproblem(text, source) of the host's error object; nothing happens
// when the object or its operation is missing, and a failing call is passed over.
void logproblem(const std::string& text, const std::string& source);

}  // namespace proclib
