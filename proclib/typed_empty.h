// The empty value of a value's type: what a lookup that finds nothing gives,
// and what an emptied field takes.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// 0 of the same numeric kind, .F., the empty date and date-time, the empty
// bytes for binary; the empty text for text and every other kind.
rt::Value typed_empty(const rt::Value& like);

}  // namespace proclib
