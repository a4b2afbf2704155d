// joptionbutton: the button of option groups built from framework buttons.
// On taking the focus it keeps its group's value in the group's xoldvalue,
// so that the group's ischanged compares with the value the user met. It
// carries no error routing and no shortcut menu.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/container.h"

namespace basedat {

// Keeps the value of the button's group in the group's xoldvalue, where the
// group has one.
void keep_groups_value(ui::Object& button);

class joptionbutton : public control<ui::OptionButton> {
public:
    joptionbutton();

protected:
    void on_got_focus() override;
};

}  // namespace basedat
