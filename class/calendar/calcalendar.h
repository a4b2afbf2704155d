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
#pragma once

#include <memory>

#include "platform/runtime/arguments.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/ui/form.h"

namespace calendar {

class calcalendar : public ui::Form {
public:
    explicit calcalendar(rt::Arguments& args);

protected:
    bool on_init() override;

private:
    rt::Value start_date_;
    std::shared_ptr<rt::Object> result_;  // the opener's result record; may be null
};

}  // namespace calendar
