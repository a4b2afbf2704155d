// Dates and date-times written by a pattern of tokens.
//
// jDateForm's tokens, replaced in this order, each everywhere in what the
// steps before left: JJJJ the year, JJ its last two digits; hh and h the
// hour, mm and m the minute, ss and s the second (two digits, or without a
// leading zero); the first of MMMM (long month name), MMM (short), MM (two
// digits), M; then TTTT (long weekday name), TTT (short), TT (the day in two
// digits), T (the day and a "."). Case matters, and a token's letters count
// wherever they stand, in words of the pattern too.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// "" for an empty value; for one that is neither a date nor a date-time the
// message "Übergabe an Funktion jDateFom ist kein Datum-/Zeitwert!" and "".
// An empty pattern is "TT.MM.JJJJ".
std::string jDateForm(const rt::Value& tddate, const rt::Value& tcpattern = {});

// YYYY (else YY), MM, DD, hh, mm and ss replaced by the year in four (two)
// digits and the others in two; "" for a value that is neither a date nor a
// date-time.
std::string FormatDTStamp(const rt::Value& tddate, const rt::Value& tcpattern = {});

}  // namespace proclib
