// calmonth: the month display. A caption with move buttons (Calmonthmover1)
// over a seven-column grid of day cells (Calgrid1) that shows the month table
// of its engine (Calengine1); a press on a day selects it (dateselected), and
// the selected day is drawn in the highlight colour while its month is shown.
//
// Init shows the date the display was made with, unless
// delayedinitialization leaves that to the owner, who calls setup itself.
// initisrunning is true only while setup runs, so that an owner's
// dateselected_assign can tell setup's selection from a user's pick.
#pragma once

#include "class/calendar/calengine.h"
#include "class/calendar/calmonthmover.h"
#include "class/calendar/plain_classes.h"
#include "platform/runtime/value.h"
#include "platform/ui/container.h"
#include "platform/ui/shapes.h"

namespace calendar {

class calmonth : public ui::Container {
public:
    explicit calmonth(rt::Value tdDate = rt::Value(rt::Date()));

    void setupgrid();
    virtual void dateselected_assign(const rt::Value& tdDate);
    void setcolors();
    void setup(const rt::Value& tdDate);

    calgrid* Calgrid1() const { return grid_; }
    calengine* Calengine1() const { return engine_; }
    calmonthmover* Calmonthmover1() const { return mover_; }
    ui::Line* Line1() const { return line_; }

protected:
    bool on_init() override;

private:
    rt::Value created_with_;
    calgrid* grid_;
    calengine* engine_;
    calmonthmover* mover_;
    ui::Line* line_;
};

}  // namespace calendar
