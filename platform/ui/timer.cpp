// Timer objects on the toolkit's schedule.
#include "platform/ui/timer.h"

#include "platform/ui/event_loop.h"
#include "platform/ui/toolkit.h"

namespace ui {

Timer::Timer() : Object(BaseKind::Timer, (ensure_toolkit(), nullptr)) {
    declare(Prop::Interval, rt::Value(0));
    declare(Prop::Visible, rt::Value(false));
}

Timer::~Timer() {
    unschedule_timer(*this);
}

void Timer::reschedule() {
    double interval = number(Prop::Interval);
    if (enabled() && interval > 0 && !released()) {
        schedule_timer(*this, clock_ms() + int64_t(interval));
    } else {
        unschedule_timer(*this);
    }
}

void Timer::apply(Prop p, const rt::Value& v) {
    if (p == Prop::Interval || p == Prop::Enabled) reschedule();
    Object::apply(p, v);
}

void Timer::finish_release() {
    unschedule_timer(*this);
    Object::finish_release();
}

}  // namespace ui
