// Processing of pending events and the alarms on the run time's clock.
#include "platform/ui/event_loop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/runtime/flag_scope.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// Runs calls at set times on the run time's clock. All started alarms share one list and one
// single-shot timer, set for the earliest of them; when it goes off, or when process_events runs,
// the due alarms ring and the timer is set again. Entries hold plain pointers, so an alarm takes
// itself off the list when destroyed. Changes to the list must be followed by arm().
struct Entry {
    ClockAlarm* alarm;
    int64_t due;
};

struct Schedule {
    std::vector<Entry> entries;
    std::unique_ptr<QTimer> wake;  // wakes the loop when the next one is due by the wall clock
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
        s.wake->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.wake.get(), &QTimer::timeout, [] { fire_due(); });
    }
    const int64_t next =
        std::min_element(s.entries.begin(), s.entries.end(), [](auto& a, auto& b) {
            return a.due < b.due;
        })->due;
    // An overdue alarm gives 0, an immediate wake. The cap of 1 << 30 ms, about 12 days, keeps the
    // wait within int; a wake that comes early finds nothing due and arms again.
    s.wake->start(int(std::clamp<int64_t>(next - clock_ms(), 0, 1 << 30)));
}

std::vector<Entry>::iterator entry_of(const ClockAlarm* alarm) {
    auto& entries = schedule().entries;
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& e) { return e.alarm == alarm; });
}

void fire_due() {
    const int64_t now = clock_ms();
    // Gathered first because a ringing alarm may start, stop or destroy others and so change the
    // list. Each pointer is looked up again before it is used.
    std::vector<ClockAlarm*> due;
    for (auto& e : schedule().entries)
        if (e.due <= now) due.push_back(e.alarm);
    for (ClockAlarm* a : due) {
        auto it = entry_of(a);
        if (it == schedule().entries.end() || it->due > now) continue;  // stopped or moved meanwhile
        a->ring();
    }
    arm();
}

}  // namespace

ClockAlarm::ClockAlarm(std::function<void()> call) : call_(std::move(call)) {}

ClockAlarm::~ClockAlarm() {
    stop();
}

void ClockAlarm::start(int64_t after_ms) {
    // A negative delay counts as 0.
    const int64_t due = clock_ms() + std::max<int64_t>(0, after_ms);
    if (auto it = entry_of(this); it != schedule().entries.end()) {
        it->due = due;
    } else {
        schedule().entries.push_back({this, due});
    }
    arm();
}

void ClockAlarm::stop() {
    if (auto it = entry_of(this); it != schedule().entries.end()) {
        schedule().entries.erase(it);
        arm();
    }
}

bool ClockAlarm::active() const {
    return entry_of(this) != schedule().entries.end();
}

void ClockAlarm::ring() {
    if (running_) return;
    // Taken off the list before the call, so the call may start the alarm anew and that start is
    // kept.
    stop();
    rt::FlagScope done(running_);
    call_();
}

int64_t clock_ms() {
    rt::ClockReading r = rt::read_clock();
    // Day number and seconds of the day, in milliseconds: day 1, second 1, millisecond 250 gives
    // 86401250.
    return (int64_t(r.at.date().julian()) * 86400 + r.at.seconds_of_day()) * 1000 + r.millisecond;
}

void process_events() {
    ensure_toolkit();
    rt::EventLoopScope loop;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Alarms are checked against the run time's clock here, whether or not the wake timer has gone
    // off.
    fire_due();
    // processEvents() does not by itself carry out every deleteLater(), so the deferred deletions
    // are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ui
