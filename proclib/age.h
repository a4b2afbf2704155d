// A person's age in completed years, months or days, optionally counted from
// the expected date of birth of a premature child, and the corrected age of a
// preterm child as a text. A term birth is 280 days (40 weeks); the expected
// date of birth is the birth date + 280 - the gestational age in days.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// DatumDiff from birth to the reference date in tcunit ("J" by default).
// Flags: 1 count from the expected date of birth (before it the age is
// negative), 2 the rest after the next larger unit. 0 when a date is empty;
// arguments that are 0 or left out take their defaults.
int64_t pers_age(const rt::Value& tdbirth, const rt::Value& tdreference,
                 const rt::Value& tcunit = {}, const rt::Value& tnflags = {},
                 const rt::Value& tnweeks = {}, const rt::Value& tndays = {});

// The corrected age: up to the expected date the postmenstrual age in weeks
// and days, then weeks and days for twelve weeks, months and weeks for the
// first year, then years and months. Format 0 (the default) puts " Korr.: "
// in front of the text of format 2; format 1 is the short form.
std::string GetKorrAlter(const rt::Value& tdbirth, const rt::Value& tdreference,
                         const rt::Value& tngestation = {}, const rt::Value& tnformat = {});

}  // namespace proclib
