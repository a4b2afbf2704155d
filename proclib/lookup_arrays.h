// The application's lookup arrays, loaded from the array table (by default
// taarrays, with its tag arrays): one row per item, grouped by arraynam.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Builds the arrays the filter selects among the active rows (not_akt = 0)
// and puts each, under its name in upper case, into a property of
// totarget (added where missing) or, with the text "M", into the caller's
// declared variable of that name (an undeclared one gets nothing).
//
// Filters: a text beginning with "ALL" every loadable array (no_load false,
// a name whose first four characters are not blank); "NSBASIS" those with
// loadns > 0; "*" and a name every array whose name begins with it, whatever
// its flags; any other text those with load_base > 0; a number above 0 those
// whose load_ort shares a bit with it; 0 or below (the default -1) every
// loadable array. Under "ALL", "NSBASIS" and the other texts a flag of 2 loads
// the array with numeric values.
//
// Each array has one row per active item in ascending arrayorder: 1 the item
// text trimmed, 2 the text value cut to the row's arrayvalln (or the numeric
// value), 3 kalerhval trimmed, 4 arrayorder, and with tnextra 1 nzusatz or
// with 2 czusatz trimmed. The table is opened in a free work area when it is
// not open; its errors, and those of a missing field, are raised.
void MkArrays(const rt::Value& totarget, const rt::Value& tnfilter = {},
              const rt::Value& tctable = {}, const rt::Value& tnextra = {});

}  // namespace proclib
