// jcommandbutton: the framework's command button. It routes its errors, shows
// no shortcut menu, and carries lCancel: a button that cancels lets the input
// controls that test for it skip their validation while it is clicked.
// height_assign and enabled_assign only store; a subclass couples sizes or
// states there.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/command_button.h"

namespace basedat {

class jcommandbutton : public control<ui::CommandButton> {
public:
    jcommandbutton();

    virtual void height_assign(const rt::Value& vNewVal);
    virtual void enabled_assign(const rt::Value& tEnabled);
};

}  // namespace basedat
