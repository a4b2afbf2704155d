// The drawing lock of a form (LockScreen) as the framework takes it.
//
// The platform's lock nests, each lock needing its own release; the
// framework's locks never stack on one that is on, so the one release after a
// resize pass lets the form draw again.
#pragma once

namespace ui {
class Object;
}

namespace basedat {

// Locks the drawing unless it is locked already; true when this call locked it.
bool lock_drawing(ui::Object& object);

}  // namespace basedat
