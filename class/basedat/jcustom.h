// jcustom: the framework's non-visual object; its errors go the protocol's
// way (an object in no form never reaches a form's handler).
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/custom.h"

namespace basedat {

class jcustom : public control<ui::Custom> {
public:
    jcustom();
};

}  // namespace basedat
