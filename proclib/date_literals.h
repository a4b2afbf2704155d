// Strict date literals, as the expression language reads a date or date-time
// constant: "{^" year, month and day, optionally a blank and hh:mm:ss, "}".
// jT2SQL and DateTime2Const separate the date's parts by "/", Time2const by
// "-". The empty values are written as the literals "{}" (date) and "{/:}"
// (date-time).
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// Kind 1 (the default) the date, 2 the date-time; for an empty value the
// empty date (kind 1) or the empty date-time itself, not a text.
rt::Value jT2SQL(const rt::Value& tddate, const rt::Value& tnkind = {});
// Kind 1 the date, 2 the date-time (by default 1 for a date, else 2); the
// year right-aligned in four places. A value of another kind counts as the
// empty date-time.
std::string DateTime2Const(const rt::Value& tddate, const rt::Value& tnkind = {});
// With tldateonly the date, else the date-time; for a value that is neither a
// date nor a date-time the message "Wert <value> kein Datum/Zeit" and "".
std::string Time2const(const rt::Value& tddate, const rt::Value& tldateonly = {});

}  // namespace proclib
