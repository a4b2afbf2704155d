// Expressions and scripts kept in data, run inside the application: var_str,
// exec2str, jEXECSCRIPT and jREXECSCRIPT.
//
// They add the error trap, the messages, the log lines, the typing of the
// result and the typed empty values to the runner (platform/expr/script.h),
// whose trust boundary holds here: whoever can write the tables that hold
// the texts can run code inside the application, within the runner's
// confinement. Texts run against the current data session's tables.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/value.h"

namespace proclib {

// The canonical text of the expression's value, trimmed; the empty text for an
// empty expression or on error (shown with tlshowerror, always logged).
std::string var_str(const rt::Value& tcexpr, const rt::Value& tlshowerror = {});

// The canonical text of the script's result run with the arguments (at most
// five); the empty text for an empty script or on error. With gldevelop true
// the script runs without the trap.
std::string exec2str(const rt::Value& tcscript, const rt::Value& tlshowerror,
                     const rt::Value& tcmodule, const std::vector<rt::Value>& args = {});

// The script's result run with the arguments (at most eight), or the typed
// empty value of the requested type letter after an error or a result of
// another type ("X" or empty: any type).
rt::Value jEXECSCRIPT(const rt::Value& tcscript, const rt::Value& tctype = {},
                      const std::vector<rt::Value>& args = {});

// False for an empty script, else jEXECSCRIPT with the same arguments.
rt::Value jREXECSCRIPT(const rt::Value& tcscript, const rt::Value& tctype = {},
                       const std::vector<rt::Value>& args = {});

}  // namespace proclib
