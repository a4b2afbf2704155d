// Dates, date-times and times read from texts: digit texts yyyymmdd[hhmm[ss]],
// texts laid out by a mask, and a time of day hh:mm checked.
#pragma once

#include <source_location>
#include <string>

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace proclib {

// The digits yyyymmdd, then hhmm and ss where the text reaches them, as a date
// (type "D"), a date-time ("T") or, with "X" (the default), a date for eight
// digits and a date-time for more. A text shorter than eight or beginning
// with the number 0 gives the empty value (a date-time for "X"). Digits that
// name no date or time raise the invalid-argument error (11); the empty value
// after Continue.
rt::Value STR2DT(const rt::Value& tcdigits, const rt::Value& tctype = {},
                 std::source_location where = std::source_location::current());

// Each character of the text goes to the part its mask character names: Y
// year, M month, D day, h hour, m minute, s second; the others are skipped.
// Output 1 (the default) a date, any other a date-time; the empty value when
// the parts name none.
rt::Value jSTR2DT(const rt::Value& tctext, const rt::Value& tcmask, const rt::Value& tnoutput = {});

// The date of the digits yyyymmdd, or the empty date.
rt::Date STOD(const rt::Value& tcdigits);

// hh:mm with hours from characters 1-2 and minutes from 4-5, in two digits
// each; "  :  " for a blank hour, and for a time past 23:59 after the centred
// wait window "Falsches Zeitformat!" of two seconds.
std::string ZeitValid(const rt::Value& tctime);

}  // namespace proclib
