// jcontainer: the framework's container, the base of its composite controls.
// It routes its errors and shows no shortcut menu; SetEnabled switches only
// its own enabled state, its members keep theirs. width_assign and
// height_assign only store; a subclass lays its members out there.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/container.h"

namespace basedat {

class jcontainer : public control<ui::Container> {
public:
    jcontainer();

    virtual void width_assign(const rt::Value& tWidth);
    virtual void height_assign(const rt::Value& tHeight);
};

}  // namespace basedat
