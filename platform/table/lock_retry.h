// Locks another process holds are tried again for the time the reprocess
// setting gives (in seconds; an unset one, 0, takes the default here),
// sleeping between tries so that waiting costs no processor time. A waiting
// hook runs between tries: the UI layer installs its event pump there so
// that window events run during the wait.
#pragma once

#include <functional>

#include "platform/table/os_file.h"

namespace table {

inline constexpr double kDefaultReprocessSeconds = 1.0;

LockResult lock_with_retry(const std::function<LockResult()>& attempt);
void set_lock_wait_hook(std::function<void()> hook);

}  // namespace table
