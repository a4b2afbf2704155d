// Blank trimming of texts held as code points, and replacement in any text.
// Texts of bytes are trimmed by proclib/arguments.h.
#pragma once

#include <string>
#include <string_view>

namespace proclib {

// Without the blanks at both ends.
inline std::u32string trimmed(std::u32string_view s) {
    const size_t first = s.find_first_not_of(U' ');
    if (first == s.npos) return {};
    return std::u32string(s.substr(first, s.find_last_not_of(U' ') - first + 1));
}

// Every occurrence, left to right; a replacement is not searched again.
template <class C>
void replace_all(std::basic_string<C>& text, std::basic_string_view<C> from,
                 std::basic_string_view<C> to) {
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace proclib
