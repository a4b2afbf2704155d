// The tool's entry program: the main window with the tool's icon, the
// procedures the library calls by name, and the wizard, shown modally until it
// is released.
#pragma once

#include "platform/runtime/arguments.h"
#include "platform/runtime/value.h"

namespace tavolix {

// Shows the main window, registers the procedures, opens the wizard and
// returns once the wizard is closed; the application then ends.
void entry_program();

// Stand-ins for outside library functions that procedures of the library
// name; they do nothing and give true.
rt::Value REDUCE(rt::Arguments& args);
rt::Value ENCRYPT(rt::Arguments& args);
rt::Value DECRYPT(rt::Arguments& args);

}  // namespace tavolix
