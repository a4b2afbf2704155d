// The shutdown handler's slot.
#include "platform/ui/shutdown_handler.h"

#include "platform/ui/event_dispatch.h"

namespace ui {

namespace {

std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}

}  // namespace

void set_shutdown_handler(std::function<void()> h) {
    handler() = std::move(h);
}

void clear_shutdown_handler() {
    handler() = nullptr;
}

bool has_shutdown_handler() {
    return bool(handler());
}

bool run_shutdown_handler() {
    if (!handler()) return false;
    std::function<void()> call = handler();  // the handler may clear or replace itself
    dispatch(call);
    return true;
}

}  // namespace ui
