// Timer: a non-visual object whose Timer event runs every Interval
// milliseconds while Enabled; both may change inside the event.
#pragma once

#include "platform/ui/object.h"

namespace ui {

class Timer : public Object {
public:
    Timer();
    ~Timer() override;

protected:
    void apply(Prop p, const rt::Value& v) override;
    void finish_release() override;

private:
    void reschedule();
};

}  // namespace ui
