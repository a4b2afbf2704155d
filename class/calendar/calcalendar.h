// calcalendar: the drop-down calendar form, a top-level modal form without
// frame or taskbar entry that lets the user pick a day with the mouse.
//
// The exchange with the opener: the opener makes a result record, a plain
// rt::Object with the properties pdSelectedDate (the start date, a date or a
// date-time, possibly empty) and pncalaction (0), and makes the form by name
// ("calcalendar", once the library "calendar" is loaded) with the arguments
// (start date, result record). The form reads the start date and writes only
// that record: a pick goes into pdSelectedDate, a cancel sets pncalaction to 1,
// a close without a pick leaves both. The opener places the form (setting
// positioning), shows it modally and reads the record afterwards.
//
// The first deactivation after the opener placed the form shows it again; the
// next one closes it without a pick.
#pragma once

#include <memory>

#include "class/basedat/jcommandbutton.h"
#include "class/calendar/calmonth.h"
#include "platform/runtime/arguments.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/ui/form.h"

namespace calendar {

class calcalendar : public ui::Form {
public:
    explicit calcalendar(rt::Arguments& args);

    calmonth* Calmonth1() const { return month_; }
    basedat::jcommandbutton* cmd_cancel() const { return cancel_; }
    basedat::jcommandbutton* Jcommandbutton1() const { return today_; }

    // Calmonth1's pick: stored while setup runs, else handed to the opener.
    void pick(const rt::Value& tdDate);

protected:
    bool on_init() override;
    void on_deactivate() override;

private:
    rt::Value start_date_;
    std::shared_ptr<rt::Object> result_;  // the opener's result record; may be null
    calmonth* month_;
    basedat::jcommandbutton* cancel_;
    basedat::jcommandbutton* today_;
};

}  // namespace calendar
