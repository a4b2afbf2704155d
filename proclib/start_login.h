// The user login at the start of a host application, with the administrator
// lock. Works on the host's objects oappcnf, ouser and oapp (host_objects.h).
#pragma once

#include <vector>

#include "platform/runtime/value.h"

namespace proclib {

// The eleven arguments of ouser.set_user that a start without login makes
// current. By default the built-in system user with every right; an
// installation may set a user with fewer rights.
std::vector<rt::Value>& unattended_user();

// With oappcnf.ldologin, up to three logins through ouser.login(tcrights,
// .T., .T.) (a cancelled one ends at once), each failure shown in a box;
// without it the unattended user is made current. Then one pending key
// press or click is taken, gnstartoption is made 0 where missing, and while
// it is 1 a user without the right "ADMSTART" is refused. True when the
// program may go on; false after setting oapp.lprogende. A missing host
// object that is needed raises 12 naming it.
bool applogin(const rt::Value& tcrights = {});

}  // namespace proclib
