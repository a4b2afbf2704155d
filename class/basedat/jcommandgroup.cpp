// The command group's buttons and their enabled state.
#include "class/basedat/jcommandgroup.h"

namespace basedat {

jcommandgroup::jcommandgroup() : control(ControlTraits{}) {
    add_class("jcommandgroup");
    set(ui::Prop::ButtonCount, rt::Value(2));
}

void jcommandgroup::SetEnabled(bool tlEnabled) {
    run_method("SetEnabled", [&] {
        for (ui::Object* button : buttons()) button->set_enabled(tlEnabled);
        set_enabled(tlEnabled);
    });
}

}  // namespace basedat
