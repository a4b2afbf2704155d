// The drop-down calendar form.
#include "class/calendar/calcalendar.h"

namespace calendar {

calcalendar::calcalendar(rt::Arguments& args)
    : start_date_(args[0]),
      result_(args[1].kind() == rt::Kind::Object ? args[1].as_object() : nullptr) {
    add_class("calcalendar");
    set_name("calcalendar");
    set(ui::Prop::ShowWindow, rt::Value(2));
    set(ui::Prop::WindowType, rt::Value(1));
    add_property("positioning", rt::Value(false));
}

bool calcalendar::on_init() {
    return true;
}

}  // namespace calendar
