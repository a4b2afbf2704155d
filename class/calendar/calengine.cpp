// The month engine: the month table and the engine's date.
#include "class/calendar/calengine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/session.h"
#include "proclib/date_values.h"

namespace calendar {
namespace {

// Turns a date into the rows of the month table. A write to currentdate runs currentdate_assign,
// which stores the date and calls createcursor; that makes the table or empties the open one, then
// adds the initials and the weeks. The alias in monthcursor is the shared state by which later
// fills, the grid's binding and on_destroy find the table. Colours are copied into the rows during
// a fill, so they must be set before the date.
constexpr int kColumns = 7;
constexpr int kWeekRows = 7;
constexpr std::string_view kInitials = "SMDMDFSSMDMDFSS";  // Sunday to Saturday, twice

std::vector<table::FieldSpec> month_fields() {
    std::vector<table::FieldSpec> fields;
    const std::pair<const char*, table::FieldSpec> groups[] = {
        {"daynum", {"", 'C', 2}},   {"overlay", {"", 'C', 1}},   {"overcolor", {"", 'I', 4}},
        {"daycolor", {"", 'I', 4}}, {"backcolor", {"", 'I', 4}},
    };
    // createcursor forms the same names, prefix and column number, for the properties of each row
    // it inserts, so a prefix changed here must change there too.
    for (const auto& [prefix, spec] : groups)
        for (int n = 1; n <= kColumns; ++n) {
            table::FieldSpec field = spec;
            field.name = prefix + std::to_string(n);
            fields.push_back(field);
        }
    return fields;
}

}  // namespace

calengine::calengine() {
    add_class("calengine");
    add_property("monthcursor", rt::Value(""));
    add_property("currentdate", rt::Value(rt::Date()));
    add_property("backcolor", rt::Value(kWhite));
    add_property("weekdayscolor", rt::Value(kLightBlue));
    add_property("daycolor", rt::Value(kBlack));
    add_property("overlaycolor", rt::Value(kLightBlue));
    add_property("highlightcolor", rt::Value(kOrange));
    on_assign("currentdate", [this](const rt::Value& v) { currentdate_assign(v); });
    declare_code({"Destroy"});
}

rt::Date calengine::currentdate() const {
    return proclib::date_of(get_property("currentdate"));
}

std::string calengine::monthcursor() const {
    return get_property("monthcursor").as_text();
}

rt::Date calengine::monthfirstday(const rt::Value& tdDate) const {
    rt::Date d = proclib::date_of(tdDate);
    if (d.is_empty()) d = currentdate();
    if (d.is_empty()) return d;
    // The result is dereferenced unchecked because year and month come from a date that is not
    // empty, and every month has a day 1.
    return *rt::Date::from_ymd(d.year(), d.month(), 1);
}

rt::Date calengine::monthlastday(const rt::Value& tdDate) const {
    const rt::Date first = monthfirstday(tdDate);
    return first.is_empty() ? first : first.add_months(1).add_days(-1);
}

void calengine::currentdate_assign(const rt::Value& tdDate) {
    // Stored first because createcursor, given an empty date, falls back on currentdate and must
    // find the new value there, not the old one.
    set_property("currentdate", tdDate);
    createcursor(proclib::date_of(tdDate));
}

void calengine::createcursor(rt::Date tdDate, int tnFirstWeekDay) {
    table::Session& session = table::Session::current();
    const std::string alias = monthcursor();
    const int open = alias.empty() ? 0 : session.area_of(alias);
    if (open > 0) {
        // Emptying the table keeps it open under its alias, so sources already bound to that alias
        // stay valid.
        session.table(open)->zap();
    } else {
        const std::string name = rt::unique_name();
        set_property("monthcursor", rt::Value(name));
        const int area = session.create("", name, month_fields(), 0);
        if (area == 0) return;
        session.select(area);
    }
    table::Table* month = session.table(session.area_of(monthcursor()));
    if (!month) return;
    const rt::Value overlaycolor = get_property("overlaycolor");
    const rt::Value backcolor = get_property("backcolor");
    const auto add_row = [&](const auto& text_of, const rt::Value& textcolor) {
        rt::Object row;
        for (int n = 1; n <= kColumns; ++n) {
            const std::string col = std::to_string(n);
            row.add_property("daynum" + col, rt::Value(text_of(n)));
            row.add_property("overlay" + col, rt::Value(""));
            row.add_property("overcolor" + col, overlaycolor);
            row.add_property("daycolor" + col, textcolor);
            row.add_property("backcolor" + col, backcolor);
        }
        month->insert_from(row);
    };
    tnFirstWeekDay = std::clamp(tnFirstWeekDay, 1, 7);  // the initials reach one week on
    // For Monday, 2, from is 1 and the columns take letters 1 to 7 of kInitials; the highest index
    // possible is 6 + 6 = 12.
    const size_t from = size_t(tnFirstWeekDay - 1);
    add_row([&](int n) { return std::string(1, kInitials[from + size_t(n - 1)]); },
            get_property("weekdayscolor"));
    const rt::Date first = monthfirstday(rt::Value(tdDate));
    const int days = first.is_empty() ? 0 : rt::Date::days_in_month(first.year(), first.month());
    // One less than the first cell's number. A month starting on Wednesday, 4, gives 2 - 4 = -2,
    // so the cells count -1, 0, 1 and day 1 falls in the third column.
    int number = first.is_empty() ? 0 : tnFirstWeekDay - first.dow();
    // A month starting on Sunday, 1, gives 2 - 1 = 1, which would skip day 1; with 7 taken off it
    // is -6, and day 1 lands in the seventh column.
    if (number > 0) number -= 7;
    const rt::Value daycolor = get_property("daycolor");
    for (int week = 0; week < kWeekRows; ++week)
        add_row(
            [&](int) {
                ++number;
                return number >= 1 && number <= days ? std::to_string(number) : std::string();
            },
            daycolor);
    month->go_top();
}

void calengine::on_destroy() {
    const std::string alias = monthcursor();
    table::Session& session = table::Session::current();
    if (const int area = alias.empty() ? 0 : session.area_of(alias)) session.close(area);
}

}  // namespace calendar
