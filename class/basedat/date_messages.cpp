// The year check and the messages of the date boxes.
#include "class/basedat/date_messages.h"

#include <string_view>

#include "proclib/message_box.h"

namespace basedat {

namespace {

constexpr int kFirstYear = 1900;

// OK only, exclamation mark, system-modal, for a minute.
void warn(std::string_view text, std::string_view title) {
    constexpr int kExclamationSystemModal = 4096 + 48;
    constexpr int kTimeoutMs = 60000;
    proclib::jMESSAGEBOX(rt::Value(text), rt::Value(kExclamationSystemModal), rt::Value(title),
                         rt::Value(kTimeoutMs));
}

int year_of(const rt::Value& v) {
    if (v.kind() == rt::Kind::Date) return v.as_date().year();
    if (v.kind() == rt::Kind::DateTime) return v.as_datetime().date().year();
    return 0;
}

}  // namespace

bool date_year_valid(const rt::Value& value) {
    if (value.is_null() || value.is_empty() || year_of(value) >= kFirstYear) return true;
    warn("Ungültiges Datum", "Datumseingabe");
    return false;
}

void date_not_saved() {
    warn("Datum nicht gespeichert!", "Kalvio");
}

}  // namespace basedat
