// Blank trimming and replacement, for texts held as UTF-8 or as code points.
#pragma once

#include <string>
#include <string_view>

namespace proclib {

namespace detail {

template <class C>
std::basic_string<C> trimmed(std::basic_string_view<C> s) {
    const size_t first = s.find_first_not_of(C(' '));
    if (first == s.npos) return {};
    return std::basic_string<C>(s.substr(first, s.find_last_not_of(C(' ')) - first + 1));
}

}  // namespace detail

// Without the blanks at both ends.
inline std::string trimmed(std::string_view s) {
    return detail::trimmed(s);
}
inline std::u32string trimmed(std::u32string_view s) {
    return detail::trimmed(s);
}

// Every occurrence, left to right; a replacement is not searched again.
template <class C>
void replace_all(std::basic_string<C>& text, std::basic_string_view<C> from,
                 std::basic_string_view<C> to) {
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace proclib
