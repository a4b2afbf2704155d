// The stored form of field, alias and tag names: upper case, letters of the
// ASCII range only, as the files hold them (compare names with rt::same_name).
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace table {

inline std::string upper_name(std::string_view name) {
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return char(std::toupper(uint8_t(c))); });
    return s;
}

}  // namespace table
