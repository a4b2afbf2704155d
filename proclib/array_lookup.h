// Looking a value up in one column of an array named by a text and giving
// another column of the row found, or the typed empty value of the return
// column's first element when no row is found.
//
// The name is resolved through the run time's variable store, so the array
// must be visible under it where the lookup runs. Search flags are those of
// the array search: 1 ignores case, 4 overrides the exact setting (with 2:
// exact, without: not), 8 (always added here) gives the row.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Searches count elements (0: to the end) from element start in column
// (0: any). A return column beyond the array raises 31 and gives .F.
rt::Value RetASCAN(const rt::Value& tcarrayname, const rt::Value& tvalue, const rt::Value& tnstart,
                   const rt::Value& tncount, const rt::Value& tncolumn, const rt::Value& tnflags,
                   const rt::Value& tnreturncolumn);

// Searches the whole array in the search column, only when the array has at
// least as many columns as the search and the return column ask; a return
// column beyond the array gives the empty text.
rt::Value jArrayRet(const rt::Value& tcarrayname, const rt::Value& tvalue,
                    const rt::Value& tnsearchcolumn, const rt::Value& tnreturncolumn,
                    const rt::Value& tnflags = {});

}  // namespace proclib
