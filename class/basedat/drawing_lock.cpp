// Taking the drawing lock once.
#include "class/basedat/drawing_lock.h"

#include "platform/ui/form.h"

namespace basedat {

bool lock_drawing(ui::Object& object) {
    if (object.logical(ui::Prop::LockScreen)) return false;
    object.set(ui::Prop::LockScreen, rt::Value(true));
    return true;
}

}  // namespace basedat
