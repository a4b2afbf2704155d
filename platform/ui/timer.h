// Timer: a non-visual object whose Timer event runs every Interval
// milliseconds of the run time's clock while Enabled; both may change inside
// the event.
#pragma once

#include "platform/ui/event_loop.h"
#include "platform/ui/object.h"

namespace ui {

namespace Prop {
inline constexpr PropName Interval{"Interval"};
}  // namespace Prop

class Timer : public Object {
public:
    Timer();

protected:
    static const Descriptor& properties();
    void finish_release() override;

private:
    void reschedule();
    void tick();

    ClockAlarm alarm_;
};

}  // namespace ui
