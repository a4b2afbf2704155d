// The page activation line's UIEnable.
#include "class/basedat/jpageactiv.h"

#include "class/basedat/drawing_lock.h"
#include "class/basedat/jform.h"
#include "class/basedat/object_values.h"

namespace basedat {

jpageactiv::jpageactiv() {
    add_class("jpageactiv");
    set_visible(false);
}

void jpageactiv::UIEnable(bool lEnable) {
    ui::Form* form = this->form();
    ui::Object* page = parent();
    if (!lEnable || !form || !page || !flag_of(*form, "linitdone")) return;
    drawing_lock_level lock(*form);
    page->refresh();
    if (auto* framework_form = dynamic_cast<jform*>(form))
        framework_form->SetFocusToFirstObject(page);
}

}  // namespace basedat
