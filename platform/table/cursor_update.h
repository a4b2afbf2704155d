// A cursor's update settings and the table update that writes its changed
// rows back to the table it came from.
//
// The settings keep the cursor's rows as they were when the settings were
// made (or last written back). The update finds each changed row in the
// table by the key fields' original values and writes the updatable fields
// there; a row whose table record no longer holds the original values of the
// updatable fields (another session changed it meanwhile) is refused with
// 1585 and left unwritten. Rows are found by reading the table in record
// order; each is locked for its comparison and write, and the table's locks
// are released after it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/table/session.h"

namespace table {

namespace err {
constexpr int kUpdateConflict = 1585;
}  // namespace err

struct UpdateSettings {
    std::string table;  // an alias in use
    // Cursor field and "table.field" it is written to.
    std::vector<std::pair<std::string, std::string>> update_names;
    std::vector<std::string> key_fields;
    std::vector<std::string> updatable_fields;
    bool send_updates = false;
    int buffering = 5;
};

// Sets the settings of the cursor in area (0: the current one).
bool set_update_settings(Session& session, int area, UpdateSettings settings,
                         Where where = Where::current());
// nullptr when the cursor has none.
const UpdateSettings* update_settings(Session& session, int area = 0);

// Writes the changed rows back; false after a refused row or a failed write
// (the rows before it are written).
bool table_update(Session& session, int area = 0, Where where = Where::current());

}  // namespace table
