// List strings: values joined by a delimiter in one text ("," unless named).
//
// A list of n delimiters holds n + 1 values; an empty list, or one of blanks,
// tabs and line breaks only, holds none. Values are kept untrimmed and empty
// values count. A value is stored and found as its canonical text, compared
// exactly. A list or delimiter that is not a text counts as the empty list or
// the default; an argument not passed (the untyped null) takes its default.
// Also two word splitters: jGetWordNum and GetWordNumX.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

int countlistvalue(const rt::Value& tclist, const rt::Value& tcdelimiter = {});

// The empty text when the position is below 1 or beyond the last value.
std::string ListValue(const rt::Value& tclist, const rt::Value& tnappearance = {},
                      const rt::Value& tcdelimiter = {});

bool IsListValue(const rt::Value& tclist, const rt::Value& tcstring,
                 const rt::Value& tcdelimiter = {});

// Appends the canonical text unless it is empty or, without tlmulti, present.
std::string AddListValue(const rt::Value& tclist, const rt::Value& tcstring,
                         const rt::Value& tcdelimiter = {}, const rt::Value& tlmulti = {});

// By value, or with tlbyposition by a position from 1 to the count; the list
// comes back unchanged when nothing is found.
std::string RemoveListValue(const rt::Value& tclist, const rt::Value& txstring,
                            const rt::Value& tcdelimiter = {}, const rt::Value& tlbyposition = {});
std::string UpdateListValue(const rt::Value& tclist, const rt::Value& txstring,
                            const rt::Value& tcnewval, const rt::Value& tcdelimiter = {},
                            const rt::Value& tlbyposition = {});

std::string ListValueType(const rt::Value& txvalue);

// The list of more values (the second on a tie) with the other's values added
// in order; listAND keeps, in the other's order, those the base holds.
std::string listOr(const rt::Value& tclist1, const rt::Value& tclist2,
                   const rt::Value& tcdelimiter = {});
std::string listAND(const rt::Value& tclist1, const rt::Value& tclist2,
                    const rt::Value& tcdelimiter = {});

// The n-th word between any of the delimiter's characters. Flags: 1 trims the
// word of blanks; 2 lets neighbouring delimiters run together (without it an
// empty item keeps its place as a blank). Empty arguments take the defaults.
std::string jGetWordNum(const rt::Value& tclist, const rt::Value& tnappearance,
                        const rt::Value& tcdelimiter = {}, const rt::Value& tntrim = {});

// The n-th piece between occurrences of a one-character separator (else a
// blank); empty pieces count, except one after a separator at the very end.
std::string GetWordNumX(const rt::Value& tcstring, const rt::Value& tnposition,
                        const rt::Value& tcseparator = {});

}  // namespace proclib
