// jimage: the framework's image, its picture scaled to its box keeping its
// proportions; a right click shows its own shortcut menu.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/shapes.h"

namespace basedat {

class jimage : public control<ui::Image> {
public:
    jimage();
};

}  // namespace basedat
