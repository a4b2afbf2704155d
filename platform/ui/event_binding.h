// Handlers bound to another object's event: each runs after the event's own
// code, in the order bound, while its owner lives. Events are named as the
// objects run them ("GotFocus", "LostFocus", ...), compared case-blind.
#pragma once

#include <functional>
#include <string_view>

namespace ui {

class Object;

// Runs handler each time source's event has run; the binding ends with owner.
void bind_event(Object& source, std::string_view event, const Object& owner,
                std::function<void()> handler);
// Removes every binding of source's events, and every binding owner holds.
void unbind_events(const Object& object);
// The handlers bound to source's event, run after its code.
void run_bound_handlers(const Object& source, std::string_view event);
// How many bindings source's events have.
int bound_handlers(const Object& source);

}  // namespace ui
