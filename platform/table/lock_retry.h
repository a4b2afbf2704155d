// Locks another process holds are tried again as the reprocess setting says:
// for its time in seconds, or its number of tries (the first one counted);
// an unset one, 0, takes the default time here. Between tries the caller
// sleeps, so that waiting costs no processor time, and a waiting hook runs:
// the UI layer installs its event pump there so that window events run
// during the wait.
#pragma once

#include <functional>

#include "platform/table/os_file.h"

namespace table {

inline constexpr double kDefaultReprocessSeconds = 1.0;

LockResult lock_with_retry(const std::function<LockResult()>& attempt);
void set_lock_wait_hook(std::function<void()> hook);

}  // namespace table
