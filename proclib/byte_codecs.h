// The library's byte codecs: numbers as fixed-width byte strings, little-endian
// (dez2byte, byte2dez) and big-endian (idez2byte, ibyte2dez), and bytes as
// hexadecimal text.
//
// A byte string is a binary value, or a text read through the application
// code page (platform/runtime/byte_string.h). Writers drop
// a fraction and report a number that does not fit, a negative one among
// them, to the host's error object; their answer is then the empty text. The
// signed flag of the readers takes 65536 off a value above 32767, whatever
// the number of bytes.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// Exactly the width in bytes (empty: 4) as a binary value, or the empty text.
rt::Value dez2byte(const rt::Value& tninvalue, const rt::Value& tnbyte_no = {});
rt::Value idez2byte(const rt::Value& tninvalue, const rt::Value& tnbyte_no = {});

// 0 for a value that is no byte string.
rt::Value byte2dez(const rt::Value& tcinstring = {}, const rt::Value& tlsignet = {});
rt::Value ibyte2dez(const rt::Value& tninstring = {}, const rt::Value& tlsignet = {});

// Two upper-case digits a byte, the high half first.
std::string Bin2Hex(const rt::Value& lcbin);
// "0" to "9" and "A" to "F"; the empty text outside 0 to 15.
std::string Hex2Char(const rt::Value& lnhex);

}  // namespace proclib
