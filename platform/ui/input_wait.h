// A timed wait for one key press or mouse click. Events run meanwhile; the
// key or click that ends the wait is taken, so no window receives it.
//
// The time runs on the run time's clock (event_loop.h): under its test clock
// the wait ends when the test advances the clock past it.
#pragma once

#include "platform/ui/keyboard.h"

namespace ui {

struct TakenInput {
    enum class Kind { None, Key, Click };
    Kind kind = Kind::None;  // None: the time ran out
    KeyPress key{};          // for a key
};

// Takes the first key press (a lone modifier is no key) or click pending or
// arriving within timeout_ms; 0 or below takes only one already pending.
TakenInput take_input(int timeout_ms);

}  // namespace ui
