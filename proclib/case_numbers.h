// Case and patient numbers in their storage and display forms, by the masks
// of the host's configuration object (oconfig.cformfallnr for case numbers,
// oconfig.cformpatnr for patient numbers), and random 16-digit numbers.
//
// A mask of nothing but "9" keeps only digits and "X" of a number, any other
// mask only drops its blanks; then leading zeros and blanks go. A missing
// configuration object or mask raises the platform's error for it; going on
// from it gives the empty text.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// 20 characters, padded on the left with "0"; kind 1 a case number, any
// other a patient number.
std::string FormTbl_nr(const rt::Value& tcnumber, const rt::Value& tnkind = {});

// As many characters as the mask has input positions (9 A N U W X), padded
// on the left with blanks, or with "0" under bit 1 of the flags.
std::string FormShow_nr(const rt::Value& tcnumber, const rt::Value& tnkind = {},
                        const rt::Value& tnflags = {});

// 16 decimal digits read from a fresh unique name as base-37 digits.
std::string jRandomNum();

}  // namespace proclib
