// The framework's message box: the one place its forms ask the user, routed
// through the platform's box service and its test responder.
#pragma once

#include <string>

namespace basedat {

// The pressed button's code, -1 when the time-out ends the box.
int framework_box(const std::string& text, int type, const std::string& title, int timeout_ms);

}  // namespace basedat
