// Switching the current data session by its number.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Makes the data session numbered tndatasession current: true. When there is
// no such session, session 1 becomes current: false. Never raises.
bool SetDataSess(const rt::Value& tndatasession);

}  // namespace proclib
