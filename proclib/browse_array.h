// Showing an array in the browse window: one row per array row, one column
// per array column, named "A", "B", ... and read through a cursor of row
// numbers.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// False when taarray has no first element. Otherwise makes the cursor
// BrowArray (one integer field icount holding 1 to the row count), browses it
// until the user closes the window, closes the cursor unless tlkeep is .T.,
// makes the work area current before current again and answers .T. A
// one-dimensional array is shown as one column and keeps its shape.
bool BrowArray(const rt::Value& taarray, const rt::Value& tlkeep = {});

}  // namespace proclib
