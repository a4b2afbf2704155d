// The option button's settings and its focus handling.
#include "class/basedat/joptionbutton.h"

namespace basedat {

joptionbutton::joptionbutton()
    : control(ControlTraits{
          .error_routing = false, .cshortcutmenuname = std::nullopt, .ohook = false}) {
    add_class("joptionbutton");
    set_caption("Option1");
}

void joptionbutton::on_got_focus() {
    if (ui::Object* group = parent(); group && group->has_property("xoldvalue"))
        group->set_property("xoldvalue", group->value());
    control::on_got_focus();
}

}  // namespace basedat
