// The tool's own byte codecs for header fields: unsigned numbers from byte
// strings, little-endian (byte2dez) and big-endian (ibyte2dez), and the
// little-endian writer dez2byte. The readers read a byte string as the
// library's do: a binary value as its bytes, a text through the application
// code page. The signed flag reduces a value above 32767 by 65536, whatever
// the number of bytes.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace tavolix {

double byte2dez(const rt::Value& bytes = {}, bool is_signed = false);
double ibyte2dez(const rt::Value& bytes = {}, bool is_signed = false);

// Exactly `width` bytes (0 means 4), lowest first; a fraction is dropped. A
// number that does not fit, or a negative one, shows the overflow box and
// gives the empty string.
std::string dez2byte(double number, int width = 0);

}  // namespace tavolix
