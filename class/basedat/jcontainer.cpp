// The container's settings and its two setters.
#include "class/basedat/jcontainer.h"

namespace basedat {

// Routes assignments to Width and Height into virtual setters through the handlers registered
// here. An override still has to store the value, itself or by calling the base setter, for the
// property to change.
jcontainer::jcontainer() : control(ControlTraits{}) {
    add_class("jcontainer");
    add_property("BorderWidth", rt::Value(0));
    on_assign(ui::Prop::Width.name(), [this](const rt::Value& v) { width_assign(v); });
    on_assign(ui::Prop::Height.name(), [this](const rt::Value& v) { height_assign(v); });
}

void jcontainer::width_assign(const rt::Value& tWidth) {
    set_property(ui::Prop::Width.name(), tWidth);
}

void jcontainer::height_assign(const rt::Value& tHeight) {
    set_property(ui::Prop::Height.name(), tHeight);
}

}  // namespace basedat
