// Taking the drawing lock once or one level deeper, and letting the form draw again.
#include "class/basedat/drawing_lock.h"

#include "platform/ui/form.h"

namespace basedat {

bool lock_drawing(ui::Object& object) {
    auto* form = dynamic_cast<ui::Form*>(&object);
    if (!form || form->lock_depth() > 0) return false;
    form->set(ui::Prop::LockScreen, rt::Value(true));
    return true;
}

void unlock_drawing(ui::Object& object) {
    auto* form = dynamic_cast<ui::Form*>(&object);
    if (!form) return;
    do form->set(ui::Prop::LockScreen, rt::Value(false));
    while (form->lock_depth() > 0);
}

drawing_lock_level::drawing_lock_level(ui::Form& form) : form_(form) {
    form_.set(ui::Prop::LockScreen, rt::Value(true));
}

drawing_lock_level::~drawing_lock_level() {
    form_.set(ui::Prop::LockScreen, rt::Value(false));
}

DrawingPause::DrawingPause(ui::Object& object) : form_(object.form()) {
    took_ = form_ && lock_drawing(*form_);
}

DrawingPause::~DrawingPause() {
    if (took_) form_->set(ui::Prop::LockScreen, rt::Value(false));
}

}  // namespace basedat
