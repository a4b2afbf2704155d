// Service mode: the host runs without a user and sets the logical property
// lIsService of the main window to true. A missing or non-logical property
// means normal mode.
#pragma once

namespace proclib {

bool in_service_mode();

}  // namespace proclib
