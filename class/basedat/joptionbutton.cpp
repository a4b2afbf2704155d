// The option button's settings and its focus handling.
#include "class/basedat/joptionbutton.h"

namespace basedat {

joptionbutton::joptionbutton()
    : control(ControlTraits{
          .error_routing = false, .cshortcutmenuname = std::nullopt, .ohook = false}) {
    add_class("joptionbutton");
    set_caption("Option1");
}

// A button without a parent, or in a group that has no xoldvalue, changes nothing. joptionbutton
// calls this whenever it gets the focus, so moving between buttons renews the kept value.
void keep_groups_value(ui::Object& button) {
    if (ui::Object* group = button.parent(); group && group->has_property("xoldvalue"))
        group->set_property("xoldvalue", group->value());
}

void joptionbutton::on_got_focus() {
    keep_groups_value(*this);
    control::on_got_focus();
}

}  // namespace basedat
