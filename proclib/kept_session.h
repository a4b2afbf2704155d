// Remembers the current data session and selects it again on leaving
// (session 1 when it is gone).
#pragma once

#include "platform/table/session.h"
#include "proclib/data_session.h"

namespace proclib {

class KeptSession {
public:
    KeptSession() : id_(table::Session::current().id()) {}
    ~KeptSession() { SetDataSess(rt::Value(id_)); }
    KeptSession(const KeptSession&) = delete;
    KeptSession& operator=(const KeptSession&) = delete;

private:
    int id_;
};

}  // namespace proclib
