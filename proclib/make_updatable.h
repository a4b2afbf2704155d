// Making a query's cursor write back to the table it came from.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Sets the update settings of calias (default and fallback: the selected
// alias) to write to cbackendtablename: key fields ckeyfieldlist (default
// "iid"), update names cupdatenamelist (default: each field as "name
// table.name"), updatable fields cupdatablefieldlist (default: every field),
// sending updates on, buffering nbuffering (default 5, also for a negative
// value). False with a line on the console output ("Invalid alias.", "You
// need to send the name of the backend table.").
bool makeupdatable(const rt::Value& cbackendtablename, const rt::Value& calias = {},
                   const rt::Value& nbuffering = {}, const rt::Value& ckeyfieldlist = {},
                   const rt::Value& cupdatenamelist = {},
                   const rt::Value& cupdatablefieldlist = {});

}  // namespace proclib
