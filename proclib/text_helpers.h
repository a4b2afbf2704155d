// Small text helpers: the display form of a diagnosis code, leading
// characters stripped, a text reversed or without its last character, its
// greatest character, runs of blanks collapsed, and its width in a font.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// Upper case without ". : , * ! +", the first five characters with a "."
// after the third; a code longer than five keeps its last two as a suffix.
// With tlall the code is padded to 7 and followed by the suffix, or without
// one padded to tnlen (9 when none is given); without tlall padded to tnlen
// when given. An empty code gives tnlen blanks, or the empty text.
std::string dgnform(const rt::Value& tdgnnr, const rt::Value& tlall = {},
                    const rt::Value& tnlen = {});

// Without tccharlist every leading "0" and blank goes; with it the trimmed
// text loses its leading characters that are in the list (case-blind unless
// tlcasesens).
std::string RSTR_0(const rt::Value& tcstring, const rt::Value& tccharlist = {},
                   const rt::Value& tlcasesens = {});

std::string rev_STR(const rt::Value& tcstring);

// A value that is not a text raises the invalid-argument error; going on
// from it gives the empty text.
std::string DropLastChar(const rt::Value& tcstring);

// The greatest character by its code in the application page, never below
// the blank.
std::string JMaxChr(const rt::Value& tcstr);

// Every run of blanks as one blank, at the ends too.
std::string EnfLeer(const rt::Value& tcstring);

// The width in pixels, with fractions, of the text in that font and size.
double TextBreite(const rt::Value& tctext, const rt::Value& tcfont, const rt::Value& tnfontsize);

}  // namespace proclib
