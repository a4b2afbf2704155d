// jtimer: the framework's timer. It has no interval of its own, so it does
// not fire until code sets one; Destroy drops its hook object.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/timer.h"

namespace basedat {

class jtimer : public control<ui::Timer> {
public:
    jtimer();
};

}  // namespace basedat
