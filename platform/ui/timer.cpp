// Timer objects on an alarm of the run time's clock.
#include "platform/ui/timer.h"

#include "platform/ui/event_dispatch.h"
#include "platform/ui/toolkit.h"

namespace ui {

Timer::Timer() : Object(BaseKind::Timer, (ensure_toolkit(), nullptr)), alarm_([this] { tick(); }) {
    declare(Prop::Interval, rt::Value(0));
    declare(Prop::Visible, rt::Value(false));
}

void Timer::reschedule() {
    double interval = number(Prop::Interval);
    if (enabled() && interval > 0 && !released()) {
        alarm_.start(int64_t(interval));
    } else {
        alarm_.stop();
    }
}

void Timer::tick() {
    auto keep = weak_from_this().lock();
    reschedule();
    dispatch([&] { timer(); });
}

void Timer::apply(Prop p, const rt::Value& v) {
    if (p == Prop::Interval || p == Prop::Enabled) reschedule();
    Object::apply(p, v);
}

void Timer::finish_release() {
    alarm_.stop();
    Object::finish_release();
}

}  // namespace ui
