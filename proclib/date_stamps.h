// Fixed texts of dates and date-times: the digit stamp yyyymmddhhmmss, the
// framework's display texts dd.mm.yyyy and dd.mm.yyyy hh:mm:ss, and clock
// texts of a number of seconds.
#pragma once

#include <string>

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace proclib {

// The 14 digits yyyymmddhhmmss; 14 blanks for the empty date-time.
std::string digit_stamp(rt::DateTime t);

// The display text in the framework's date format: dd.mm.yyyy, and with flag
// 1 for a date-time dd.mm.yyyy hh:mm followed by " Uhr" (with flag 2 too
// only when its time is not midnight). "" for an empty value or one that is
// neither a date nor a date-time.
std::string jDTOC(const rt::Value& tddate, const rt::Value& tnflags = {});
// dd.mm.yyyy hh:mm:ss from the digit stamp, whatever the date setting.
std::string jTTOC(const rt::Value& ttdatetime);
// The digit stamp of mktime with the same arguments.
std::string TIMESTRING(const rt::Value& tddate, const rt::Value& tctime = {},
                       const rt::Value& tnminutes = {}, const rt::Value& tlcap = {});
// hh:mm:ss, or with tlshort hh:mm, of a number of seconds; one day of 86400
// seconds or more is taken off once.
std::string Sec2TimeStr(const rt::Value& tnseconds, const rt::Value& tlshort = {});

}  // namespace proclib
