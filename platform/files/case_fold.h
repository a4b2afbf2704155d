// Case-blind comparison of names, as the system the tool serves compares them.
#pragma once

#include <string>
#include <string_view>

namespace files::detail {

// The name's code points, case-folded (ASCII and beyond: "Ä" folds to "ä").
std::u32string fold_case(std::string_view utf8);
bool same_name_ignoring_case(std::string_view a, std::string_view b);

}  // namespace files::detail
