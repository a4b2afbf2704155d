// The trip to the drop-down calendar that the date boxes open: the form made
// by name with the start date and a result record, placed under the box,
// shown modally, and the pick read back; and where the calendar goes.
#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/value.h"
#include "platform/ui/metrics.h"

namespace ui {
class Form;
class Object;
}  // namespace ui

namespace basedat {

inline constexpr char kCalendarLibrary[] = "calendar";
inline constexpr char kCalendarClass[] = "calcalendar";
// The result record's properties: the date picked, and 0 while nothing else
// was done.
inline constexpr char kCalendarSelected[] = "pdSelectedDate";
inline constexpr char kCalendarAction[] = "pncalaction";

struct CalendarOutcome {
    bool picked = false;  // pncalaction still 0; false when no calendar came
    // pdSelectedDate as the calendar left it; a date at its midnight when the
    // start was a date-time.
    rt::Value date;
};

// Makes the calendar form with the start date and a new result record
// (pdSelectedDate the start, pncalaction 0), holds it in `held` while it is
// placed (by `place`) and shown modally, and drops it afterwards. The work area
// selected on opening is selected again as soon as the calendar is gone. A
// calendar class that is not there raises the class error (1733).
CalendarOutcome open_calendar(const rt::Value& start, std::shared_ptr<ui::Form>& held,
                              const std::function<void(ui::Form&)>& place);

struct CalendarPlace {
    double left = 0, top = 0;
};

// Under the box: its place in its form's client area, the form's caption
// (with a title bar) and frame (sizable for border style 3, else the dialog
// frame), the form's own place; above the box when the calendar would reach
// past the screen's bottom.
CalendarPlace calendar_place(const ui::Object& box, double calendar_height,
                             const ui::ScreenMetrics& m);
// Moves the calendar there and sets its positioning flag.
void place_calendar(const ui::Object& box, ui::Form& calendar,
                    const ui::ScreenMetrics& m = ui::screen_metrics());

}  // namespace basedat
