// Byte strings: the bytes 0 to 255 as the language holds them. A binary value
// is its bytes as they are; a text's characters are its bytes in the
// application code page, one byte each, never its UTF-8. A byte string that
// comes back is a text whose characters are its bytes.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

// A text or a binary value, not null.
bool is_byte_string(const Value& v);

// The bytes of a byte string. A character the application page cannot hold
// raises error 11 naming it; nullopt then, and for a value of another kind.
std::optional<std::string> bytes_of(const Value& v,
                                    std::source_location where = std::source_location::current());

// The text whose characters are these bytes.
Value byte_text(std::string_view bytes);

}  // namespace rt
