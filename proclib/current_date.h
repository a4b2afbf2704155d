// jAktDATE: today or now, or the host's test date while its test mode is on.
//
// Test mode is on when the station configuration oconfig has the logical
// ltestdate set to .T.; the application configuration oappcnf then gives the
// test date dtestdate and the test date-time ttestdatetime. Without them the
// clock answers.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Kind 1 or left out: a date; any other kind: a date-time.
rt::Value jAktDATE(const rt::Value& tnkind = {});

}  // namespace proclib
