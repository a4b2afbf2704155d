// Bit texts ("0" and "1", position 1 the least significant bit) and single
// bits of numbers and byte strings.
//
// Bit k of a byte string lies in byte (k + 7) / 8, counted from 1, at place
// (k - 1) mod 8 + 1 from its least significant bit; a byte number b shifts the
// bit by 8 * (b - 1). The bit of a number is the bit of its whole magnitude.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// Position by position "1" where either has one, the shorter padded with "0".
std::string BITSTROR(const rt::Value& tbitstr1, const rt::Value& tbitstr2);

// 8 characters a byte, as many bytes as the number needs, at least byte_zahl
// (1). A negative number gives zeros; one of 128 bits or more the empty text.
std::string num_bit(const rt::Value& bit_zahl, const rt::Value& byte_zahl = {});

// The sum of 2^(k-1) over the positions k that hold "1".
rt::Value bit_num(const rt::Value& bit_str);

// False, and for isbitn 0, when the bit is clear; both false when the bit lies
// beyond the end of a byte string. A value of another kind counts as 0.
bool isbit(const rt::Value& bit_in, const rt::Value& bit_st, const rt::Value& byte_st = {});
rt::Value isbitn(const rt::Value& bit_in, const rt::Value& bit_st, const rt::Value& byte_st = {});

// tnbset 1 (the default) sets the bit, 0 clears it, anything else leaves the
// value; a byte string is lengthened with zero bytes to set a bit beyond its end,
// up to the longest text (error 11 beyond it).
rt::Value setbit(const rt::Value& txbit_in, const rt::Value& tnbit_st, const rt::Value& tnbset = {},
                 const rt::Value& tnbyte_st = {});

// The number whose bits are 1 where the bits of a and b agree, over the
// fewest whole bytes that hold both. A value that is no number, or a negative
// one, counts as 0.
rt::Value b_x(const rt::Value& a, const rt::Value& b);

}  // namespace proclib
