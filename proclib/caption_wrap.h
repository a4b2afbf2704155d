// Wrapping a caption into rows that end at break characters, rows separated
// by a carriage return alone.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// The length of the text's first row of at most tnmaxrowlen characters: the
// text's length when it fits, else the farthest position (1-based) of a break
// character of tcdelimiter within the row, else the row length.
int64_t jGetLastSpace(const std::string& tctext, int64_t tnmaxrowlen,
                      const std::string& tcdelimiter);

// The trimmed text in rows: the first indented by tninsert1 blanks, the others
// by tninsertrest, each of at most tnmaxrowlen characters with its indent
// (default 65), a break character of tcdelimites (default blank, "-", "/")
// kept at its row's end. The whole stays within tnmaxlen (default and upper
// bound 1024); a text that does not fit ends in "...". The length built shows
// in a wait window that does not wait. A left-out or wrong argument takes its
// default.
std::string jWrapCaption(const rt::Value& tccaption, const rt::Value& tninsert1 = {},
                         const rt::Value& tninsertrest = {}, const rt::Value& tnmaxlen = {},
                         const rt::Value& tnmaxrowlen = {}, const rt::Value& tcdelimites = {});

}  // namespace proclib
