// Copying the properties of one object to another, and cloning an object.
#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace proclib {

// Gives oobj2 every property of oobj1 (built-ins and added ones) with its
// value: added where oobj2 lacks it, set where it has it. True when every one
// of these steps succeeded; false for an argument that is not an object.
bool CopyObjProp(const rt::Value& oobj1, const rt::Value& oobj2);

// As CopyObjProp, into onew; without a target object, into a new object of
// the source's parent class (the next class up its class chain), or an empty
// object when that class cannot be made. The target.
rt::Value Copy_Obj(const rt::Value& oorig, const rt::Value& onew = {});

}  // namespace proclib
