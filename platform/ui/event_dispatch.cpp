// Exception barrier for code run from Qt handlers.
#include "platform/ui/event_dispatch.h"

#include "platform/runtime/event_loop_scope.h"

namespace ui {

void dispatch(const std::function<void()>& body) {
    rt::run_catching_cancel(body);
}

}  // namespace ui
