// The smallest of several values of one type, passing over empty ones.
#pragma once

#include <vector>

#include "platform/runtime/value.h"

namespace proclib {

// Starts from the first value, even an empty one; every later value that is
// not empty and compares smaller takes its place. The empty text for none.
rt::Value jMinNotEmpty(const std::vector<rt::Value>& values);

}  // namespace proclib
