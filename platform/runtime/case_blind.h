// Case-blind names: variables, properties, settings and aliases are named
// without regard to case. Letters fold as Unicode lower case.
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::string fold_case(std::string_view text);  // the key form of a name
bool same_name(std::string_view a, std::string_view b);

}  // namespace rt
