// Digit texts: numbers written with a fixed number of digits over an alphabet
// of printable characters, each character standing for its position less one.
//
// DEZ2STR and Str2Dez put the least significant digit first, iDEZ2STR and
// iStr2Dez the most significant, so that texts of one length over an alphabet
// in ascending code order sort like their numbers. The alphabet (txchrlist):
//   empty  a blank, then codes 33 to 126 without " , ; and a to z, then 16
//          letters of the upper half (82 characters)
//   1      codes 33 to 126 without " , ; then 11 of the upper half (102)
//   2      the same 91, then the upper half but for 8 codes (211)
//   3      none: the byte codecs serve instead
//   4      "0" to "9", "A" to "Z" (36)
//   other  numbers: the default without its blank (81)
//   a text that text
// Codes are those of the application code page. With tlnospace every blank
// is taken out; otherwise an alphabet without one gets a blank in front, as
// digit 0.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// The empty text, and the overflow reported to the host's error object, when
// the number (whole part) is negative or needs more than tstringlen digits.
rt::Value DEZ2STR(const rt::Value& tinvalue, const rt::Value& tstringlen,
                  const rt::Value& txchrlist = {}, const rt::Value& tlnospace = {});
rt::Value iDEZ2STR(const rt::Value& tinvalue, const rt::Value& tstringlen,
                   const rt::Value& txchrlist = {}, const rt::Value& tlnospace = {});

// 0 for a value that is not a text, and for a character outside the
// alphabet, which is reported to the host's error object.
rt::Value Str2Dez(const rt::Value& tinvalue, const rt::Value& txchrlist = {},
                  const rt::Value& tlnospace = {});
rt::Value iStr2Dez(const rt::Value& tinvalue, const rt::Value& txchrlist = {},
                   const rt::Value& tlnospace = {});

}  // namespace proclib
