// Small questions about values: live objects, forms, the type a text stands
// for, decimals shown, the alias of a qualified field name, a value by position.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/value.h"

namespace proclib {

// An object that is not null (a released object reads null).
bool is_object(const rt::Value& tovar);

// Without argument: the main window's active form exists and is a form. With
// one: it is an object whose base class is the form class.
bool FormIsObject();
bool FormIsObject(const rt::Value& toobject);

// The type letter a text stands for by its form alone, never run: "C", "L",
// "D", "Y", "I" (whole) or "N"; a value that is not a text its own letter.
std::string StringType(const rt::Value& p1cstring);

// Whether the number, written with the decimals it carries, shows the point.
bool isfloat(const rt::Value& tnvalue);

// The part before the first "."; the whole text when there is none.
std::string getalias(const rt::Value& lcfield);

// The value at position num (1 the first, at most 25 values); beyond them,
// or at 0, the empty value of the first's type: 0 for a number, false for a
// logical or none, the empty text for any other.
rt::Value listpt(const rt::Value& num, const std::vector<rt::Value>& values = {});

}  // namespace proclib
