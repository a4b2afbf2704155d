// Texts without their leading or trailing blanks: spaces only, as the
// language's trimming functions take them; tabs and line breaks stay.
#pragma once

#include <string_view>

namespace rt {

constexpr std::string_view without_leading_blanks(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

constexpr std::string_view without_trailing_blanks(std::string_view s) {
    return s.substr(0, s.find_last_not_of(' ') + 1);  // npos + 1 == 0
}

constexpr std::string_view trim_blanks(std::string_view s) {
    return without_trailing_blanks(without_leading_blanks(s));
}

}  // namespace rt
