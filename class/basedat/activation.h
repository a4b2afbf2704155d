// The form's activation pass: switches a form's controls between editable and
// locked, and optionally between shown and hidden, in one walk over the tree.
//
// setallstatus is steered by the bits of tnenabled (1 enable, 4 disable the
// level mask, 8 visibility follows for objects with 16, 8 + 16 for every
// object, 256 and up the level mask) and by each object's nactivate (1 takes
// part, 2 passes its value down, 4 container only, 16 hides when disabled,
// 32 stays enabled, 256 and up its levels). setcontrolenabled is the plain
// variant: 1 enable, 2 do not descend, 4 visibility follows; of nactivate it
// reads only bit 1. An object's kind says how it is switched; assignments
// run the objects' assign hooks. A null object, or one without a base class,
// is passed over.
#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace basedat {

// An empty tnenabled counts as 0; any other value that is no number raises
// the invalid-argument error.
void setallstatus(rt::Object* object, const rt::Value& tnenabled);
void setcontrolenabled(rt::Object* object, const rt::Value& tnenabled);

}  // namespace basedat
