// The calendar trip of the date boxes and the calendar's placement.
#include "class/basedat/calendar_trip.h"

#include "platform/runtime/object.h"
#include "platform/ui/form.h"
#include "proclib/form_launchers.h"
#include "proclib/kept_area.h"

namespace basedat {

namespace {

// Runs the modal calendar form for a date box and works out where on the screen it belongs.
// open_calendar hands the form a record that both sides share, lets the caller's callback place
// the form, shows it, and reads the pick from the record once the form is gone. place_calendar can
// serve in that callback; it takes its numbers from calendar_place, which sums the box's offsets
// up to its form.
constexpr int kSizableBorder = 3;

std::shared_ptr<ui::Form> make_calendar(const rt::Value& start,
                                        const std::shared_ptr<rt::Object>& record) {
    rt::Arguments args({start, rt::Value(rt::ObjectRef(record))});
    return proclib::form_of_class(kCalendarClass, args);
}

// Drops the reference to the calendar on leaving, however the show ends; a
// calendar that a show ended early left open is released first.
class Dropped {
public:
    // Keeps a reference to the caller's own pointer, so that pointer is the one emptied and must
    // outlive this guard.
    explicit Dropped(std::shared_ptr<ui::Form>& held) : held_(held) {}
    ~Dropped() {
        if (held_ && !held_->released()) held_->release();
        held_.reset();
    }
    Dropped(const Dropped&) = delete;
    Dropped& operator=(const Dropped&) = delete;

private:
    std::shared_ptr<ui::Form>& held_;
};

// The box's place in its form's client area.
struct Offset {
    double left = 0, top = 0;
};
Offset offset_in_form(const ui::Object& box) {
    Offset o;
    // Adds up each container on the way and stops before the form itself: a box at left 10 in a
    // container at left 50 gives 60.
    for (const ui::Object* at = &box; at && at != at->form(); at = at->parent()) {
        o.left += at->left();
        o.top += at->top();
    }
    return o;
}

}  // namespace

CalendarOutcome open_calendar(const rt::Value& start, std::shared_ptr<ui::Form>& held,
                              const std::function<void(ui::Form&)>& place) {
    // Held here as well as by the form's arguments, so the result can still be read after the form
    // is released.
    auto record = std::make_shared<rt::Object>();
    record->add_property(kCalendarSelected, start);
    record->add_property(kCalendarAction, rt::Value(0));
    {
        // The calendar selects a month table of its own and leaves none selected.
        const proclib::KeptArea selected(false);
        held = make_calendar(start, record);
        if (!held) return {};
        // Declared after the kept work area and so destroyed before it: the form is released
        // first, then the area is selected again.
        const Dropped dropped(held);
        place(*held);
        held->show(1);
    }
    const rt::Value action = record->get_property(kCalendarAction);
    // A non-numeric action counts as not picked.
    const bool picked = action.is_numeric() && action.as_number() == 0;
    rt::Value pick = record->get_property(kCalendarSelected);
    if (start.kind() == rt::Kind::DateTime && pick.kind() == rt::Kind::Date)
        pick = rt::Value(rt::DateTime::from_date(pick.as_date()));
    return {picked, pick};
}

CalendarPlace calendar_place(const ui::Object& box, double calendar_height,
                             const ui::ScreenMetrics& m) {
    const ui::Form* form = box.form();
    const Offset at = offset_in_form(box);
    if (!form) return {at.left, at.top + box.height() + 1};
    const bool sizable = form->number(ui::Prop::BorderStyle) == kSizableBorder;
    const double frame_width = sizable ? m.frame_width : m.dialog_frame_width;
    const double frame_height = sizable ? m.frame_height : m.dialog_frame_height;
    const double caption = form->number(ui::Prop::TitleBar) != 0 ? m.title_height : 0;
    CalendarPlace p;
    // Box top 100, caption 20, box height 24, frame 4 and form top 300 give 449. A calendar 200
    // high would end at 649; on a screen of 600 with a dialog frame of 3 it moves to 449 - 200 -
    // 24 - 6 + 4 = 223 and ends just above the box, whose top is at 424.
    p.top = at.top + caption + box.height() + frame_height + form->top() + 1;
    p.left = at.left + frame_width + form->left();
    if (p.top + calendar_height > m.screen_height)
        p.top = p.top - calendar_height - box.height() - 2 * m.dialog_frame_height + 4;
    return p;
}

void place_calendar(const ui::Object& box, ui::Form& calendar, const ui::ScreenMetrics& m) {
    const CalendarPlace p = calendar_place(box, calendar.height(), m);
    calendar.set_left(p.left);
    calendar.set_top(p.top);
    calendar.set_property("positioning", rt::Value(true));
}

}  // namespace basedat
