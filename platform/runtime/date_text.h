// Dates and date-times as texts in the date setting, as DTOC and TTOC write
// them and CTOD and CTOT read them: the format's order of day, month and year, its
// separator or the mark, two- or four-digit years by the century setting, and
// for date-times the 12- or 24-hour clock with or without seconds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/date.h"
#include "platform/runtime/settings.h"

namespace rt {

// The empty value gives its blank pattern ("  .  .    " under GERMAN with century).
std::string date_text(Date d, const Settings& s = settings());
std::string datetime_text(DateTime t, const Settings& s = settings());

// Day, month and year read in the setting's order from digit groups between
// any separators; a year of one or two digits is in the 1900s. A text without
// digits gives the empty date; digits that name no date give nullopt.
std::optional<Date> read_date_text(std::string_view text, const Settings& s = settings());

// A date as read_date_text reads it, then hours, minutes and seconds from the
// digit groups that follow (those missing are 0), on the 24-hour clock unless
// an AM or PM mark follows, whatever the hours setting. A text without digits
// gives the empty date-time; one that names no date or time gives nullopt.
std::optional<DateTime> read_datetime_text(std::string_view text, const Settings& s = settings());

}  // namespace rt
