// calengine: builds the days of one month into a small table, the month
// table, that the month display shows.
//
// The table, under a unique name held in monthcursor, has the 35 fields
// daynum1..7 (C 2), overlay1..7 (C 1), overcolor1..7, daycolor1..7 and
// backcolor1..7 (I) and always eight rows: the weekday initials, then seven
// week rows with the day numbers in their weekday's column (Monday first) and
// blanks before the first and after the last day. It is made on the first
// change of currentdate, in a free work area that becomes the selected one,
// and refilled on every later change; Destroy closes it.
#pragma once

#include <string>

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"
#include "platform/ui/custom.h"

namespace calendar {

inline constexpr int kWhite = 16777215;
inline constexpr int kLightBlue = 16744576;
inline constexpr int kBlack = 0;
inline constexpr int kOrange = 4227327;

class calengine : public ui::Custom {
public:
    calengine();

    // The first and last day of the date's month; a value that is no date
    // (or none) takes currentdate.
    rt::Date monthfirstday(const rt::Value& tdDate = rt::Value(false)) const;
    rt::Date monthlastday(const rt::Value& tdDate = rt::Value(false)) const;
    virtual void currentdate_assign(const rt::Value& tdDate);
    // Fills the month table; firstweekday counts Sunday as 1.
    void createcursor(rt::Date tdDate, int tnFirstWeekDay = 2);

    rt::Date currentdate() const;
    std::string monthcursor() const;

protected:
    void on_destroy() override;
};

}  // namespace calendar
