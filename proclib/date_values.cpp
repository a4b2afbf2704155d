// Date and date-time arguments.
#include "proclib/date_values.h"

namespace proclib {

rt::Date date_of(const rt::Value& v) {
    // Null is answered before the kind is looked at, here and in datetime_of, so callers get the
    // empty value and need no null test of their own.
    if (v.is_null()) return {};
    if (v.kind() == rt::Kind::Date) return v.as_date();
    if (v.kind() == rt::Kind::DateTime) return v.as_datetime().date();
    return {};
}

rt::DateTime datetime_of(const rt::Value& v) {
    if (v.is_null()) return {};
    if (v.kind() == rt::Kind::DateTime) return v.as_datetime();
    if (v.kind() == rt::Kind::Date) return rt::DateTime::from_date(v.as_date());
    return {};
}

// An empty date-time passes through too, which lets the parsers return an empty value of the kind
// asked for.
rt::Value date_or_datetime(rt::DateTime t, bool as_date) {
    return as_date ? rt::Value(t.date()) : rt::Value(t);
}

}  // namespace proclib
