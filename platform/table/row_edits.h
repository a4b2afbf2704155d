// The row held by row buffering: the current record as the file holds it and
// which of its parts (the deletion mark, each field) the buffer has changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace table {

struct RowEdits {
    uint32_t recno = 0;         // the record held; 0: none
    bool appended = false;      // appended while buffering, its first writing not yet committed
    std::string original;       // the record's bytes when the buffer took it
    bool mark_changed = false;  // the deletion mark
    std::vector<bool> changed;  // per field of the header, system fields included

    bool held() const { return recno != 0; }
};

}  // namespace table
