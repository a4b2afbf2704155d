// Texts turned back into typed values, and values into their canonical texts.
// Texts are read by their form and never run as expressions.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// The text as the type its letter names (only the first letter counts): "C"
// the text, "L" true for ".T." at its start, "N" its leading number, "D" day,
// month and year from characters 1-2, 4-5 and 7-10, "T" a date-time in the
// date setting (unreadable: the empty one), "Y" its number as currency. Other
// letters, and arguments missing or not texts, give the empty text. A date
// that does not exist shows "Umwandlung <text> in Typ D misslungen!" for 10
// seconds and gives the empty date.
rt::Value STR2TYPE(const rt::Value& tcinstr = {}, const rt::Value& tcouttype = {});

// The date, date-time or number a text stands for, or the text itself when it
// is none: dates by the date setting, numbers with "." or "," as the point.
// tcouttype (default "U", any) "D" takes a date-time's date, "T" a date's
// midnight. A value that is not a text comes back as it is.
rt::Value GetOrgVal(const rt::Value& tcinstr, const rt::Value& tcouttype = {});

// The canonical text, as list strings keep values.
std::string TYPE2STR(const rt::Value& tcinstr);

}  // namespace proclib
