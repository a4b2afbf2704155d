// jlabel: the framework's label. A right click shows the add-on menus of the
// framework form that holds it; its errors go the protocol's way.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/label.h"

namespace basedat {

class jlabel : public control<ui::Label> {
public:
    jlabel();
};

}  // namespace basedat
