// The year check of the date boxes.
#include "class/basedat/date_year_check.h"

#include "proclib/message_box.h"

namespace basedat {

namespace {

// Accepts a null, an empty value or a year from 1900 on, and otherwise shows a timed message box
// before answering false.
constexpr int kFirstYear = 1900;
constexpr int kExclamationSystemModal = 4096 + 48;
constexpr int kTimeoutMs = 60000;

int year_of(const rt::Value& v) {
    if (v.kind() == rt::Kind::Date) return v.as_date().year();
    if (v.kind() == rt::Kind::DateTime) return v.as_datetime().date().year();
    // 0 lies below kFirstYear, so a value that is neither date nor date-time fails the check.
    return 0;
}

}  // namespace

bool date_year_valid(const rt::Value& value) {
    if (value.is_null() || value.is_empty() || year_of(value) >= kFirstYear) return true;
    proclib::jMESSAGEBOX(rt::Value("Ungültiges Datum"), rt::Value(kExclamationSystemModal),
                         rt::Value("Datumseingabe"), rt::Value(kTimeoutMs));
    return false;
}

}  // namespace basedat
