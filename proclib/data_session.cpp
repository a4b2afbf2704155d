// The session switch with its fallback to the default session.
#include "proclib/data_session.h"

#include "platform/table/session.h"
#include "proclib/arguments.h"

namespace proclib {

bool SetDataSess(const rt::Value& tndatasession) {
    const int64_t id = whole_or(tndatasession, 0);
    table::Session* wanted =
        id > 0 && id <= INT32_MAX ? table::Session::numbered(int(id)) : nullptr;
    (wanted ? *wanted : table::Session::default_session()).make_current();
    return wanted != nullptr;
}

}  // namespace proclib
