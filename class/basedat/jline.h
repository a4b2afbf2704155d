// jline: the framework's line; a right click runs the menus of the framework
// form that holds it.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/shapes.h"

namespace basedat {

class jline : public control<ui::Line> {
public:
    jline();
};

}  // namespace basedat
