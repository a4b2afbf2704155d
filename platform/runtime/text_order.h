// Texts in the machine order of the code page: character by character by the
// byte each is in the application page (1252), so that a text compares as its
// bytes there compare, which is the order a character index key stores.
#pragma once

#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

// -1, 0 or 1. Loose: the left begins with the right; Exact: the shorter side
// is padded with blanks; Strict: every character counts, a longer text is the
// greater one.
int compare_text(std::string_view a, std::string_view b, TextCompare mode);

}  // namespace rt
