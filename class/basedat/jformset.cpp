// The form set's member form.
#include "class/basedat/jformset.h"

namespace basedat {

jformset::jformset() {
    add_class("jformset");
    set_name("jformset");
    add_object<jform>("Jform1");
}

jform* jformset::Jform1() const {
    return dynamic_cast<jform*>(member("Jform1"));
}

}  // namespace basedat
