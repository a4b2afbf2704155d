// The objects in memory as an array: the platform's listing of every live
// object written to "ObjectList.TXT" in the temporary folder, then read back
// into one row per object: 1 its name, 2 its class, 3 a collection of
// property objects (Name, Type, Value; for an array property, Type "A" and
// oData, a collection of element objects with Row, Col, Type and Value), 4 a
// collection of the names of its methods and events.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace proclib {

// The number of objects listed, taarray made that many rows of four
// columns (an argument that is no array becomes one); 0 when the listing
// holds none, the array then left as it was. A value or name holding blanks
// is cut at its first blank. The main window's font is the same afterwards.
size_t jAObjects(rt::Value& taarray);

// The text with every run of blanks made one blank.
std::string reduce(std::string_view text);

}  // namespace proclib
