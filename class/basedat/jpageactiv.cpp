// The page activation line's UIEnable.
#include "class/basedat/jpageactiv.h"

#include "class/basedat/jform.h"
#include "class/basedat/object_values.h"
#include "proclib/screen_lock.h"

namespace basedat {

jpageactiv::jpageactiv() {
    add_class("jpageactiv");
    set_visible(false);
}

void jpageactiv::UIEnable(bool lEnable) {
    ui::Form* form = this->form();
    ui::Object* page = parent();
    if (!lEnable || !form || !page || !flag_of(*form, "linitdone")) return;
    // One level of the lock, so that a lock the running code holds stays on.
    const proclib::ScreenLock lock(*this);
    page->refresh();
    if (auto* framework_form = dynamic_cast<jform*>(form))
        framework_form->SetFocusToFirstObject(page);
}

}  // namespace basedat
