// The composite control's settings.
#include "class/basedat/jcontrol.h"

namespace basedat {

jcontrol::jcontrol() : control(ControlTraits{.nresizeart = std::nullopt}) {
    add_class("jcontrol");
    set(ui::Prop::BorderWidth, rt::Value(0));
}

}  // namespace basedat
