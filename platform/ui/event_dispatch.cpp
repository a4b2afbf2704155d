// Exception barrier for code run from Qt handlers.
#include "platform/ui/event_dispatch.h"

#include <exception>

#include "platform/runtime/error.h"
#include "platform/runtime/event_loop_scope.h"

namespace ui {

namespace {

// Keeps exceptions from crossing a Qt handler. dispatch stops a cancel and leaves the rest to
// run_guarded, which turns unexpected exceptions into internal errors, told to the hook first.
InternalErrorHook& hook() {
    static InternalErrorHook h;
    return h;
}

void raise_internal(const std::string& what) {
    // The hook runs first because raising may leave this function.
    if (hook()) hook()(what);
    rt::raise(rt::Fault(rt::kErrInternal, rt::standard_message(rt::kErrInternal, what)));
}

}  // namespace

void set_internal_error_hook(InternalErrorHook h) {
    hook() = std::move(h);
}

void run_guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const rt::CancelUnwind&) {
        // Cancels and run-time errors must be caught ahead of the general handlers, which would
        // turn them into internal errors.
        throw;
    } catch (const rt::RuntimeError&) {
        throw;
    } catch (const std::exception& e) {
        raise_internal(e.what());
    } catch (...) {
        raise_internal("unknown exception");
    }
}

void dispatch(const std::function<void()>& body) {
    rt::run_catching_cancel([&] { run_guarded(body); });
}

}  // namespace ui
