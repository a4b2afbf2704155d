// An object's properties as a two-column array of names and values.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Makes taarray (an argument that is no array becomes one) one row per
// property of toobject: 1 the name in upper case, 2 its value, the rows in
// alphabetical order of the names. An argument that is no object, or an
// object without properties, leaves the array as it was.
void SaveObjInArray(const rt::Value& toobject, rt::Value& taarray);

}  // namespace proclib
