// Fills the run time's procedure registry with the library's procedures, so
// that scripts, DO statements and command texts call them by name.
#pragma once

#include "platform/runtime/procedures.h"

namespace proclib {

// Registers the value, list, date, text, message, wait, script and table
// helper procedures; registering again replaces them.
void register_procedures(rt::Procedures& registry = rt::procedures());

}  // namespace proclib
