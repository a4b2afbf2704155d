// The application's global error command as the form's error routing runs it.
//
// The command text is taken in capitals; PROGRAM() becomes the failing method
// as a quoted text, ERROR() the error number and LINENO() the line. A command
// "DO name [WITH arguments]" calls that registered procedure, variables passed
// by reference, and the answer is continue; any other command is evaluated and
// its value is the answer. The do-nothing command (beginning with "*") counts
// as no command.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/runtime/error.h"

#include "platform/runtime/value.h"

namespace basedat {

// The command's answer; nullopt when there is no command to run or it fails.
std::optional<rt::Value> run_error_command(const std::string& method, int number, int line);

// Runs a command text: "DO name [WITH arguments]" (in any case) calls that
// registered procedure and gives .T.; any other text is evaluated. The fault
// when it fails.
std::variant<rt::Value, rt::Fault> run_command(const std::string& command);

}  // namespace basedat
