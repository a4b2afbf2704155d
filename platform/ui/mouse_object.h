// The object under the mouse pointer: the innermost control, or form, of the
// main window's forms (or the main window itself) whose widget lies under the
// pointer's place on the screen.
#pragma once

#include "platform/ui/object.h"

namespace ui {

// nullptr when the pointer is over no object's widget.
Object* object_under_mouse();

}  // namespace ui
