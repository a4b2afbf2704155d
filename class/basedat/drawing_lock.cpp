// Taking the drawing lock once, and letting the form draw again.
#include "class/basedat/drawing_lock.h"

#include "platform/ui/form.h"

namespace basedat {

// Locks a form only at lock depth 0 and reports whether it did, which DrawingPause keeps in took_
// so that its destructor releases only its own lock. Objects that are not forms are left alone.
bool lock_drawing(ui::Object& object) {
    auto* form = dynamic_cast<ui::Form*>(&object);
    if (!form || form->lock_depth() > 0) return false;
    form->set(ui::Prop::LockScreen, rt::Value(true));
    return true;
}

void unlock_drawing(ui::Object& object) {
    auto* form = dynamic_cast<ui::Form*>(&object);
    if (!form) return;
    // Releases once even at depth 0, then repeats until no nested lock remains.
    do form->set(ui::Prop::LockScreen, rt::Value(false));
    while (form->lock_depth() > 0);
}

DrawingPause::DrawingPause(ui::Object& object) : form_(object.form()) {
    took_ = form_ && lock_drawing(*form_);
}

DrawingPause::~DrawingPause() {
    if (took_) form_->set(ui::Prop::LockScreen, rt::Value(false));
}

}  // namespace basedat
