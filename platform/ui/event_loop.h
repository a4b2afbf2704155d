// The event loop: pending events processed on request (re-entrant, timers
// fire too), and calls due at a time on the run time's clock.
//
// Everything the toolkit times (Timer objects, a timed wait window, a message
// box's count-down) is an alarm on the run time's clock. Under its test clock
// nothing fires by the wall clock: a test advances the clock and
// process_events() fires what is due.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

// Processes pending window events, then fires the alarms that are due.
void process_events();

// Milliseconds on the run time's clock.
int64_t clock_ms();

// A call at a time on the clock, once per start; stopped when it is gone. It
// does not fire again while its own call runs.
class ClockAlarm {
public:
    explicit ClockAlarm(std::function<void()> call);
    ~ClockAlarm();
    ClockAlarm(const ClockAlarm&) = delete;
    ClockAlarm& operator=(const ClockAlarm&) = delete;

    void start(int64_t after_ms);  // a started alarm is moved
    void stop();
    bool active() const;
    // Runs the call unless it is running already.
    void ring();

private:
    std::function<void()> call_;
    bool running_ = false;
};

}  // namespace ui
