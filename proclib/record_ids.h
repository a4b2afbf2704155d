// The next unique key for a table's identifier field, in one of seven kinds:
//   1  an integer (its text for a character field)
//   2  a unique name of the run time
//   3  a big-endian byte string of the key length
//   4  a digit text of the key length over the default alphabet (base 82)
//   5  the same over alphabet 1 (base 103), 6 over alphabet 2 (base 212),
//   7  over "0123456789" (base 11: the blank is 0, "0" is 1)
// Byte and digit keys are texts of the application code page, one character
// per byte. NewID keeps the last key per table and tag in the shared counter
// table ID_DB under a record lock; sqlNewId does the same through the main
// window's data service ods_system and its cursor CurId_Db.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// The new key, or false for a kind outside 1 to 7 and after a fatal problem
// (logged, shown, and the orderly end asked for). tlindent searches from the
// lowest value, filling gaps; tnstrlen defaults to the identifier field's
// width, tcidfield to the tag's name. Everything it changes is put back.
rt::Value NewID(const rt::Value& tcalias, const rt::Value& tcidtag, const rt::Value& tnidart = {},
                const rt::Value& tlindent = {}, const rt::Value& tnstrlen = {},
                const rt::Value& txminvalue = {}, const rt::Value& tcidfield = {},
                const rt::Value& tndatasession = {});

// The new key, or false when the user stops waiting, the alias or tag is no
// plain name, or, in service mode, after service_id_wait_seconds of trying.
rt::Value sqlNewId(const rt::Value& tcalias, const rt::Value& tcidtag,
                   const rt::Value& tnidart = {}, const rt::Value& tlindent = {},
                   const rt::Value& tnstrlen = {}, const rt::Value& txminvalue = {},
                   const rt::Value& tcidfield = {});

// Writes the next value into the current row of CurId_Db and gives it.
rt::Value jNEXT_id(const rt::Value& tnidart = {}, const rt::Value& tlindent = {},
                   const rt::Value& tnstrlen = {}, const rt::Value& txminvalue = {});

// How long sqlNewId keeps trying in service mode, where nobody is asked
// (default 60 seconds).
double service_id_wait_seconds();
void set_service_id_wait_seconds(double seconds);

}  // namespace proclib
