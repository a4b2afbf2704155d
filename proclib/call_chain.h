// The running call chain as text.
#pragma once

#include <string>

namespace proclib {

// One line per level, outermost first: a tab, the frame's routine name, a
// blank and the file that holds it (when known), a carriage return.
std::string GetCallStack();

}  // namespace proclib
