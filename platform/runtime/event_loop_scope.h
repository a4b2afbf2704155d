// The boundary between the run time and an event loop.
//
// The UI layer opens an EventLoopScope around each event loop it runs (the
// application's and every modal one) and runs each dispatched event through
// run_catching_cancel, so that no C++ exception crosses a Qt event handler: a
// CancelUnwind ends the event's code and the loop goes on. Inside the loop the
// TryScopes of the code that opened it do not apply, as their catch cannot be
// reached across the loop.
#pragma once

#include <functional>
#include <optional>

#include "platform/runtime/error.h"

namespace rt {

class EventLoopScope {
public:
    EventLoopScope();
    ~EventLoopScope();
    EventLoopScope(const EventLoopScope&) = delete;
    EventLoopScope& operator=(const EventLoopScope&) = delete;

private:
    int saved_try_depth_;
};

// Runs one event's code. Gives the CancelUnwind that ended it, if one did; any
// other exception is reported on stderr and ends the event as a cancel.
std::optional<CancelUnwind> run_catching_cancel(const std::function<void()>& fn) noexcept;

}  // namespace rt
