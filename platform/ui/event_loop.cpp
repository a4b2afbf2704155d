// Processing of pending events and the timer schedule.
#include "platform/ui/event_loop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/timer.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

struct Entry {
    Timer* timer;
    int64_t due;
    bool running = false;
};

struct Schedule {
    std::vector<Entry> entries;
    std::unique_ptr<QTimer> wake;  // wakes the loop at the next due time on the steady clock
};

Schedule& schedule() {
    static Schedule s;
    return s;
}

void fire_due();

void arm() {
    Schedule& s = schedule();
    if (s.entries.empty()) {
        if (s.wake) s.wake->stop();
        return;
    }
    if (!s.wake) {
        s.wake = std::make_unique<QTimer>();
        s.wake->setSingleShot(true);
        QObject::connect(s.wake.get(), &QTimer::timeout, [] { fire_due(); });
    }
    int64_t next = std::min_element(s.entries.begin(), s.entries.end(), [](auto& a, auto& b) {
                       return a.due < b.due;
                   })->due;
    s.wake->start(int(std::clamp<int64_t>(next - clock_ms(), 0, 1 << 30)));
}

void fire_due() {
    Schedule& s = schedule();
    int64_t now = clock_ms();
    std::vector<Timer*> due;
    for (auto& e : s.entries)
        if (e.due <= now && !e.running) due.push_back(e.timer);
    for (Timer* t : due) {
        auto it =
            std::find_if(s.entries.begin(), s.entries.end(), [&](auto& e) { return e.timer == t; });
        if (it == s.entries.end()) continue;  // dropped by an earlier timer's code
        it->running = true;
        it->due = now + std::max<int64_t>(1, int64_t(t->number(Prop::Interval)));
        auto keep = std::static_pointer_cast<Object>(t->shared_from_this());
        dispatch([&] { t->timer(); });
        auto after =
            std::find_if(s.entries.begin(), s.entries.end(), [&](auto& e) { return e.timer == t; });
        if (after != s.entries.end()) after->running = false;
    }
    arm();
}

}  // namespace

int64_t clock_ms() {
    rt::ClockReading r = rt::read_clock();
    return (int64_t(r.at.date().julian()) * 86400 + r.at.seconds_of_day()) * 1000 + r.millisecond;
}

void schedule_timer(Timer& timer, int64_t due_ms) {
    Schedule& s = schedule();
    auto it = std::find_if(s.entries.begin(), s.entries.end(),
                           [&](auto& e) { return e.timer == &timer; });
    if (it == s.entries.end()) {
        s.entries.push_back({&timer, due_ms});
    } else {
        it->due = due_ms;
    }
    arm();
}

void unschedule_timer(Timer& timer) {
    Schedule& s = schedule();
    std::erase_if(s.entries, [&](auto& e) { return e.timer == &timer; });
    arm();
}

void process_events() {
    ensure_toolkit();
    rt::EventLoopScope loop;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    fire_due();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ui
