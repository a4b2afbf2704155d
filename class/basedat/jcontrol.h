// jcontrol: the framework's composite control, a container without a border
// whose errors go the protocol's way.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/container.h"

namespace basedat {

class jcontrol : public control<ui::Control> {
public:
    jcontrol();
};

}  // namespace basedat
