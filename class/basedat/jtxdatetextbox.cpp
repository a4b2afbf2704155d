// The date text box: shortcut keys, limits, the year check, date-only mode
// and the calendar.
#include "class/basedat/jtxdatetextbox.h"

#include "class/basedat/calendar_trip.h"
#include "class/basedat/date_keys.h"
#include "class/basedat/date_messages.h"
#include "class/basedat/named_write.h"
#include "platform/runtime/class_libraries.h"
#include "platform/ui/binding.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

namespace basedat {

namespace {

constexpr char kDateTips[] = "H heute, Tag tT, Monat mM, Jahr jJ, Pfeiltasten  allein/Shift/Strg";
constexpr char kTimeTips[] = "Stunde sS,  Minute nN,+/-, Sec kK";
constexpr int kDateOnly = 1;
constexpr int kDayFirst = 5;  // day, month, year between points

// Null and plain dates pass unchanged, and a date-time loses its time: 24.12.2024 18:30 becomes
// 24.12.2024. Other kinds must be kept out by the caller, as set_value does with is_date_kind.
rt::Value date_part(const rt::Value& v) {
    if (v.is_null() || v.kind() == rt::Kind::Date) return v;
    return rt::Value(v.as_datetime().date());
}

}  // namespace

jtxdatetextbox::jtxdatetextbox() {
    add_class("jtxdatetextbox");
    set(ui::Prop::DateFormat, rt::Value(kDayFirst));
    set(ui::Prop::ToolTipText, rt::Value(kDateTips));
    add_property("dlowerdate", rt::Value(rt::Date()));
    add_property("dupperdate", rt::Value(rt::Date()));
    add_property("ndatepict", rt::Value(0));
    add_property("dtvalue", rt::Value(rt::Date()));
    add_property("lzeitvalue", rt::Value(false));
    add_property("cControlSource", rt::Value(""));
    // Installed in the constructor, so it also sees the designed source being assigned. The
    // designed_ flag tells that case from later assignments.
    on_assign(ui::Prop::ControlSource.name(),
              [this](const rt::Value& v) { controlsource_assign(v); });
}

bool jtxdatetextbox::date_only() const {
    return number_of(*this, "ndatepict") == kDateOnly;
}

bool jtxdatetextbox::datetime_mode() const {
    return flag_of(*this, "lzeitvalue");
}

bool jtxdatetextbox::locked() const {
    return logical(ui::Prop::ReadOnly) || !enabled();
}

void jtxdatetextbox::show_tooltip() {
    set(ui::Prop::ToolTipText,
        rt::Value(std::string(kDateTips) + (datetime_mode() ? kTimeTips : "")));
}

// A source that cannot be read or holds no date leaves the box as it was. dtvalue keeps the full
// value with its time, while the box shows the date part. The box is unbound before the value is
// set, so that showing the shortened value does not write it to the source.
void jtxdatetextbox::set_value() {
    const std::string source = text_of(*this, "cControlSource");
    if (!date_only() || source.empty()) return;
    const std::optional<rt::Value> v = ui::read_source(*this, source);
    if (!v || !v->is_date_kind()) return;
    set_property("dtvalue", *v);
    set(ui::Prop::ControlSource, rt::Value(""));
    set_value(date_part(*v));
}

void jtxdatetextbox::save_value() {
    const std::string source = text_of(*this, "cControlSource");
    if (!source.empty() && date_only()) named_write::save_to_source(*this, source, value());
}

// Null, empty and non-text values are ignored, so the source noted earlier stays in force.
void jtxdatetextbox::set_controlsource(const rt::Value& tcsource) {
    if (!date_only() || !tcsource.is_text() || tcsource.is_empty()) return;
    set_property("cControlSource", tcsource);
    set(ui::Prop::ControlSource, rt::Value(""));
}

// In date-only mode after Init the name is only noted and the value loaded at once. Otherwise the
// assignment is stored as an ordinary binding.
void jtxdatetextbox::controlsource_assign(const rt::Value& vNewVal) {
    if (designed_ && date_only()) {
        set_controlsource(vNewVal);
        set_value();
        return;
    }
    set(ui::Prop::ControlSource, vNewVal);
}

// The calendar passed in takes precedence over the held one; with neither, or with one already
// released, nothing is placed.
void jtxdatetextbox::positioncalendar(ui::Form* toCalendar) {
    ui::Form* calendar = toCalendar ? toCalendar : oCalendar.get();
    if (calendar && !calendar->released()) place_calendar(*this, *calendar);
}

// The mode follows the kind of value found on entry, so it must be set before the tooltip, which
// adds the time keys only in date-time mode.
void jtxdatetextbox::on_got_focus() {
    set_property("lzeitvalue", rt::Value(value().kind() == rt::Kind::DateTime));
    show_tooltip();
    jtextbox::on_got_focus();
}

// The year is checked first, so a refused value never reaches the source through save_value. An
// ordinary bound box leaves the saving to its binding.
rt::Value jtxdatetextbox::Valid() {
    if (!date_year_valid(value())) return rt::Value(false);
    if (date_only()) save_value();
    return jtextbox::Valid();
}

rt::Value jtxdatetextbox::on_valid() {
    return Valid();
}

bool jtxdatetextbox::on_init() {
    // From here on the assignment hook treats a new source as a change at run time. The designed
    // source is copied next, and in date-only mode the first refresh reads it.
    designed_ = true;
    set_property("cControlSource", get(ui::Prop::ControlSource));
    rt::load_class_library(kCalendarLibrary);
    show_tooltip();
    return jtextbox::on_init();
}

void jtxdatetextbox::on_key_press(int nKeyCode, int nShiftAltCtrl) {
    // A locked box and codes outside 0 to 255 swallow the key completely; the base class does not
    // see it either.
    if (locked() || nKeyCode < 0 || nKeyCode > 255) {
        no_default();
        return;
    }
    const bool datetime = datetime_mode();
    if (!date_keys::is_shortcut(nKeyCode, nShiftAltCtrl, datetime)) {
        jtextbox::on_key_press(nKeyCode, nShiftAltCtrl);
        return;
    }
    no_default();
    const bool today_key = date_keys::is_today_key(nKeyCode);
    // An empty box is filled with today or now first, so that a day, month or year key has a date
    // to count from.
    if (today_key || value().is_empty()) set_value(date_keys::today_or_now(datetime));
    if (today_key) return;
    // Taken after the filling, so the limit check gets a real date as its earlier value, even in a
    // box that was empty.
    const rt::Value before = value();
    if (nKeyCode == date_keys::kSpace) {
        dbl_click();
    } else if (std::optional<rt::Value> v =
                   date_keys::moved(before, nKeyCode, nShiftAltCtrl, datetime)) {
        set_value(*v);
    }
    const rt::Value kept = date_keys::within_limits(value(), before, get_property("dlowerdate"),
                                                    get_property("dupperdate"));
    // Written only when the limits changed the value; two values that cannot be compared count as
    // different.
    if (!rt::equals(kept, value()).value_or(false)) set_value(kept);
}

// Works for bound and date-only boxes alike, since Init copies the source name in both modes.
// Without a pick the value stays, but the focus still returns to the box and the result is true.
bool jtxdatetextbox::DblClick() {
    if (locked()) return false;
    const CalendarOutcome outcome = open_calendar(
        value(), oCalendar, [this](ui::Form& calendar) { positioncalendar(&calendar); });
    if (outcome.picked) {
        const rt::Value before = value();
        const rt::Value& pick = outcome.date;
        set_value(pick);
        const std::string source = text_of(*this, "cControlSource");
        if (!source.empty() && !named_write::pick_to_source(*this, source, pick)) date_not_saved();
        if (!rt::equals(pick, before).value_or(false)) interactive_change();
        // Set a second time because the failure message or the change event may have altered the
        // value; the box ends up showing the pick.
        set_value(pick);
    }
    set_focus();
    return true;
}

void jtxdatetextbox::on_dbl_click() {
    DblClick();
}

// In date-only mode the box has no binding that would fetch a new value, so the source is read
// here before the base class refreshes. In the other mode set_value returns at once.
void jtxdatetextbox::on_refresh() {
    set_value();
    jtextbox::on_refresh();
}

}  // namespace basedat
