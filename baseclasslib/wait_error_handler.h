// The wait-window error handler: while the application ends, an error that no
// object handles shows "Fehler ", its number, a blank and its message in a
// wait window without waiting, and the next statement runs.
#pragma once

namespace baseclasslib {

// Makes the handler the global error command.
void install_wait_error_handler();

}  // namespace baseclasslib
