// remove_dbl_id: duplicate values of a key field removed, either by new
// numbers above the table's highest key or by negative keys on records marked
// deleted.
#pragma once

#include <string>

namespace tavolix {

// In the table open as alias, every duplicate of field but one is changed:
// with delete_mode it gets a negative key, the soft-delete field loesch 1 and
// the deletion mark, else the next number above the highest key. Records
// already marked in loesch are changed first. Gives the number of records
// changed; nothing happens for an empty alias or field or an alias that is
// not open. A change that fails (a record held by another, a key that is not
// a number) is reported in a box and skipped.
int remove_dbl_id(const std::string& alias, const std::string& field, bool delete_mode);

}  // namespace tavolix
