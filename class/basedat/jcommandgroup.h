// jcommandgroup: the framework's command group of two buttons, "Command1" and
// "Command2". A right click shows no menu; ShowMenu runs only when code calls
// it. SetEnabled switches every button and then the group.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/container.h"

namespace basedat {

class jcommandgroup : public control<ui::CommandGroup> {
public:
    jcommandgroup();
    void SetEnabled(bool tlEnabled);
};

}  // namespace basedat
