// The library's entry in the run time's list of class libraries.
#include "class/calendar/calendar.h"

#include "class/basedat/calendar_trip.h"
#include "class/calendar/calcalendar.h"
#include "platform/runtime/class_libraries.h"
#include "proclib/form_launchers.h"

namespace calendar {

void define_library() {
    rt::define_class_library(basedat::kCalendarLibrary,
                             [] { proclib::add_form_class<calcalendar>(basedat::kCalendarClass); });
}

}  // namespace calendar
