// Case-blind names: variables, properties, settings, aliases and file names are
// named without regard to case. Letters fold as Unicode case folding; bytes that
// are not valid UTF-8 (names written in an old code page) stay apart as
// themselves, so two different such names never fold together.
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::u32string fold_case_code_points(std::string_view utf8);  // one element per character
std::string fold_case(std::string_view text);                 // the key form of a name
bool same_name(std::string_view a, std::string_view b);

// The fast path for names that are plain ASCII on both sides.
bool is_ascii(std::string_view text);
bool same_ascii_name(std::string_view a, std::string_view b);

}  // namespace rt
