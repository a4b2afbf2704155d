// Deleting a column of a two-dimensional array, and telling whether a value
// (or an object's property) is an array.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// Removes column tntargetcolumn; the other columns keep their order in every
// row. Raises 232 ("taSource") for a value that is no array, 11
// ("tnTargetColumn") for a column that is no number, 31 for an array of fewer
// than 2 columns or a column outside them; the array is then unchanged.
bool jADelCol(const rt::Value& tasource, const rt::Value& tntargetcolumn);

// Without a property name: whether the value is an array. With one: whether
// that property of the object is an array; an array whose first element is
// an object stands for that object.
bool jIsArray(const rt::Value& tvvalue, const rt::Value& tcproperty = {});

}  // namespace proclib
