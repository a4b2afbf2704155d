// Setting the focus without breaking a running range check, entry check or
// validation.
#pragma once

namespace ui {
class Object;
}

namespace proclib {

// Gives toobject the focus and returns true; false, touching nothing, while a
// RangeHigh, RangeLow, When or Valid runs anywhere on the call stack. Null, or
// an object without a focus operation, is ignored (false).
bool SafeSetFocus(ui::Object* toobject);

}  // namespace proclib
