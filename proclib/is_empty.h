// isEMPTY: the emptiness test of the date procedures and their callers.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// True for a null value and for an empty one: blank text, 0, .F., the empty
// date or date-time. An object reference that is not null is never empty.
bool isEMPTY(const rt::Value& v);

}  // namespace proclib
