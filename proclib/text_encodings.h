// A text's byte-order mark, and marked or UTF-8 texts in the application's
// code page.
//
// Encoding numbers: 1 no mark, 2 UTF-8, 3 UTF-16 little-endian, 4 UTF-16
// big-endian, 5 UTF-32 big-endian, 6 UTF-32 little-endian.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// By the first four bytes of a byte string (a text through the application
// page).
int getStringencoding(const rt::Value& tcstring);

// The characters of the bytes: UTF-8 (with its mark, or unmarked when it
// holds the byte 195), UTF-16 little-endian with its mark, otherwise the
// application page's bytes as they are. Characters the page cannot hold
// become "?".
std::string encoded2ANSI(const rt::Value& tcstring);

}  // namespace proclib
