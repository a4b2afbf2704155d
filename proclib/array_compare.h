// Comparing two arrays element by element, and the binary search in a
// sorted array; both visit elements in storage order by a single index.
// Equality is the language's ordinary comparison (a text equals a text it
// begins with, unless exact comparison is on).
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// True when both are arrays of the same element count and each pair has the
// same type letter (number and integer both N) and equal values. Shapes are
// not compared.
bool CompArray(const rt::Value& tarray1, const rt::Value& tarray2);

// The position of an element equal to tcsearch in an array sorted in
// ascending order; 0 when the search meets no equal element or taarray is
// not an array.
size_t BINASCAN(const rt::Value& taarray, const rt::Value& tcsearch);

}  // namespace proclib
