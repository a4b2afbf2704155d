// Remembers the current work area of the current data session and makes it
// current again on leaving.
#pragma once

#include "platform/table/session.h"

namespace proclib {

class KeptArea {
public:
    // only_with_table: restore only when the area held a table.
    explicit KeptArea(bool only_with_table)
        : saved_(table::Session::current().current_area()),
          restore_(!only_with_table || table::Session::current().table(saved_)) {}
    ~KeptArea() {
        if (restore_) table::Session::current().select(saved_);
    }
    KeptArea(const KeptArea&) = delete;
    KeptArea& operator=(const KeptArea&) = delete;

private:
    int saved_;
    bool restore_;
};

}  // namespace proclib
