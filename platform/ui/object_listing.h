// An object's properties with their values (and so their kinds), and the
// text listing of every live object that the run time writes to a file.
//
// The listing has one block per object, in the order they were made:
//
//   Object: Jform1.Text1  Class name: jtextbox
//     Properties:
//       Name C Text1
//       Tag (none)
//       aitems A
//         ( 1) N 5
//         ( 2, 3) C x
//     Member Objects:
//       Text1
//     Methods and Events:
//       Click
//
// A property line gives the name, the type letter (none for a null value)
// and the value as display text; an array property is followed by one line
// per element, its row (and column in a two-dimensional array) in brackets.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace ui {

class Object;

struct ListedProperty {
    std::string name;
    rt::Value value;
};

// The built-ins of the object's kind in its table's order (none for an
// object of the run time alone), then the properties added at run time in
// the order they were added.
std::vector<ListedProperty> list_properties(const rt::Object& o);

// The events and methods every object offers.
const std::vector<std::string>& object_methods();

// The listing of every live object.
std::string object_listing();

}  // namespace ui
