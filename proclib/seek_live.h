// A seek that passes over soft-deleted rows (the numeric field loesch: 1
// deleted, 0 live).
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Seeks tvalue in the tag tctag of the table tcalias. A match whose loesch is
// 1 gives way to the first row from the top in that tag's order whose field
// tcfield (default: the tag's name) equals tvalue and whose loesch is 0.
// True when a live row was found; the record pointer stands on it. The
// table's order and the current work area are as they were.
bool jSeekLoesch(const rt::Value& tvalue, const rt::Value& tcalias, const rt::Value& tctag,
                 const rt::Value& tcfield = {});

}  // namespace proclib
