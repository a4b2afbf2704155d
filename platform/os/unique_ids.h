// New GUIDs: 16 bytes laid out as the system's GUID structure (its first
// three fields little-endian), and their text form in braces.
#pragma once

#include <string>
#include <string_view>

namespace os {

std::string new_guid();  // 16 bytes, a random (version 4) UUID
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal; the
// empty text for a block of another length.
std::string guid_text(std::string_view guid);

}  // namespace os
