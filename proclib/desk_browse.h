// A quick browse of a table in a window of its own on the desktop.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Browses tcalias (default: the selected table) in a top-level window titled
// "BROWSE", sizable, of 50 rows by 50 columns of its font (Arial, 10 points,
// or what the font system puts in its place), and returns once the user has
// closed it. Without an alias and no table selected, the wait window "Alias
// fehlt" waits for a key or click instead.
void BROWSE_in_desk(const rt::Value& tcalias = {});

}  // namespace proclib
