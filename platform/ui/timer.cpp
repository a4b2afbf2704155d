// Timer objects on an alarm of the run time's clock.
#include "platform/ui/timer.h"

#include "platform/ui/event_dispatch.h"
#include "platform/ui/toolkit.h"

namespace ui {

const Descriptor& Timer::properties() {
    // Enabled and Interval share this setter, so a change to either restarts or stops the alarm at
    // once.
    static const auto reschedule = +[](Timer& t, const rt::Value&) { t.reschedule(); };
    static const Descriptor table(&Object::properties(), {
                                                             {Prop::Enabled, std::nullopt, reschedule},
                                                             {Prop::Interval, rt::Value(0), reschedule},
                                                         });
    return table;
}

// The comma expression makes the toolkit ready before the base is constructed, then passes null
// because a timer has no widget.
Timer::Timer() : Object(BaseKind::Timer, (ensure_toolkit(), nullptr)), alarm_([this] { tick(); }) {
    take_properties(properties());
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
    // The event's code may drop the last other handle; this one keeps the object alive until
    // dispatch returns.
    auto keep = weak_from_this().lock();
    // The next alarm is set before the event runs, so code there that clears Enabled stops it.
    reschedule();
    dispatch([&] { timer(); });
}

void Timer::finish_release() {
    alarm_.stop();
    Object::finish_release();
}

}  // namespace ui
