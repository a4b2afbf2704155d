// Custom and Separator: objects without a window of their own. A custom object
// holds members and run-time properties; a separator spaces toolbar buttons.
#pragma once

#include "platform/ui/object.h"

namespace ui {

class Custom : public Object {
public:
    Custom();
};

class Separator : public Object {
public:
    Separator();
};

}  // namespace ui
