// The date boxes' messages: the year check, and a pick that found no place.
#pragma once

#include "platform/runtime/value.h"

namespace basedat {

// False, after the box "Ungültiges Datum", for a value that is not empty and
// whose year is below 1900 or cannot be read (a value of no date kind). An
// empty value and a null pass.
bool date_year_valid(const rt::Value& value);

// The box "Datum nicht gespeichert!": a calendar's pick could not be written.
void date_not_saved();

}  // namespace basedat
