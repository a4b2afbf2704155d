// The event loop: pending events processed on request (re-entrant, timers
// fire too), the timers' schedule and the clock it reads.
//
// Timers run on the UI thread. Their due times come from the run time's clock;
// under its test clock, a test advances the clock and process_events() fires
// every timer that is due.
#pragma once

#include <cstdint>

namespace ui {

class Timer;

// Processes pending window events, then fires the timers that are due.
void process_events();

// Milliseconds on the run time's clock.
int64_t clock_ms();

// The timer schedule (kept by Timer objects themselves).
void schedule_timer(Timer& timer, int64_t due_ms);
void unschedule_timer(Timer& timer);

}  // namespace ui
