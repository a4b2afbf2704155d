// The character filter: a text without the characters outside an allowed
// set, with an optional message that names what was removed.
//
// Kinds of allowed set (letters are A to Z and a to z):
//   1 path: letters, the umlauts, digits and "_-.\:"
//   2 file name: letters, the umlauts, digits and "_-."
//   3 identifier: letters, digits and "_"
//   4 letters and digits       5 upper-case letters and digits
//   6 digits                   7 name text: letters, umlauts and ß, digits, "-", "." and the blank
//   0 and any other: letters, the umlauts, digits and "!§$%/()=?*+#;,:._-^°"
// The umlauts are Ä Ö Ü ä ö ü.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// tcerlchar is the allowed set, or, without tntype, a kind number; an empty
// set takes the kind's (tntype, 0 when empty). Flags: 1 shows the message
// when something was removed; 2 trims the text and turns its blanks into "_".
std::string CHR_erlaubt(const rt::Value& tcstring, const rt::Value& tcerlchar = {},
                        const rt::Value& tnshowerr = {}, const rt::Value& tntype = {});

}  // namespace proclib
