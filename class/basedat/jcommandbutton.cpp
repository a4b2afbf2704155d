// The command button's settings and its two setters.
#include "class/basedat/jcommandbutton.h"

namespace basedat {

// Sets up a button whose height and enabled state pass through virtual setters: the handlers
// registered here call them on assignment, so a subclass changes the behaviour by overriding a
// setter, without registering a handler again.
jcommandbutton::jcommandbutton() : control(ControlTraits{}) {
    add_class("jcommandbutton");
    set_caption("Command1");
    add_property("lCancel", rt::Value(false));
    on_assign(ui::Prop::Height.name(), [this](const rt::Value& v) { height_assign(v); });
    on_assign(ui::Prop::Enabled.name(), [this](const rt::Value& v) { enabled_assign(v); });
}

void jcommandbutton::height_assign(const rt::Value& vNewVal) {
    set_property(ui::Prop::Height.name(), vNewVal);
}

void jcommandbutton::enabled_assign(const rt::Value& tEnabled) {
    set_property(ui::Prop::Enabled.name(), tEnabled);
}

}  // namespace basedat
