// jseparator: the framework's toolbar separator; it can only be released.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/custom.h"

namespace basedat {

class jseparator : public control<ui::Separator> {
public:
    jseparator();
};

}  // namespace basedat
