// Byte strings through the application code page.
#include "platform/runtime/byte_string.h"

#include <cstdio>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"

namespace rt {

namespace {

// Turns values into bytes and bytes into text. bytes_of gives binary values as they are and
// encodes texts through the application code page; byte_text decodes the other way. When encoding
// fails, not_in_page builds the fault from the position and character that the encoder reports.
Fault not_in_page(const Encoded& e) {
    std::string character;
    append_utf8(character, e.failed_character);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(e.failed_character));
    return Fault(kErrInvalidArgument,
                 "Character " + std::to_string(e.failed_position) + " (\"" + character + "\", " +
                     code + ") has no byte in code page " +
                     std::to_string(CodePage::application().number()),
                 character);
}

}  // namespace

bool is_byte_string(const Value& v) {
    return !v.is_null() && (v.kind() == Kind::Text || v.kind() == Kind::Binary);
}

std::optional<std::string> bytes_of(const Value& v, std::source_location where) {
    if (!is_byte_string(v)) return std::nullopt;
    // Binary bytes bypass the code page, so no character can fail here.
    if (v.kind() == Kind::Binary) return v.as_binary().bytes;
    return guarded<std::string>(
        [&]() -> std::variant<std::string, Fault> {
            // Encoding stops being usable as a whole when one character fails: no partial bytes
            // are returned.
            Encoded e = CodePage::application().encode(v.as_text());
            if (!e.bytes) return not_in_page(e);
            return std::move(*e.bytes);
        },
        where);
}

Value byte_text(std::string_view bytes) {
    return Value(CodePage::application().decode(bytes));
}

}  // namespace rt
