// Byte strings: texts read through the application page, binary values as
// they are, and results given back as texts of their bytes.
#include "platform/runtime/byte_string.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"

namespace {

using rt::Value;

// Checks the way between bytes and values: rt::byte_text() makes a text with one character per
// byte, and rt::bytes_of() reads a text back through code page 1252 or takes a binary value as it
// is. Values that are neither give no bytes, and a character outside the page raises an error.
std::string every_byte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(char(b));
    return bytes;
}

TEST(ByteString, EveryByteComesBackAsItsCharacterAndIsReadAsItself) {
    const Value text = rt::byte_text(every_byte());
    ASSERT_TRUE(text.is_text());
    // Characters are counted, not bytes, because those from 0x80 up take more than one byte in
    // UTF-8.
    EXPECT_EQ(rt::char_length(text.as_text()), 256u);
    EXPECT_EQ(rt::bytes_of(text), every_byte());
}

TEST(ByteString, ATextIsItsCodePageBytesNotItsUtf8) {
    EXPECT_EQ(rt::bytes_of(Value("ä€ÿ")), "\xE4\x80\xFF");
    EXPECT_EQ(rt::bytes_of(Value("plain")), "plain");
    EXPECT_EQ(rt::bytes_of(Value("")), "");
}

TEST(ByteString, ABinaryValueIsItsBytesAsTheyAre) {
    // C3 A4 is the UTF-8 form of "ä"; a binary value must keep both bytes and not become E4. The
    // null is added as a string because it would end the literal.
    const std::string raw = "\xC3\xA4\xFF" + std::string(1, '\0');
    EXPECT_EQ(rt::bytes_of(Value(rt::Binary{raw})), raw);
}

TEST(ByteString, OtherKindsAndNullsAreNoByteString) {
    for (const Value& v : {Value(), Value::null(rt::Kind::Text), Value(5), Value(true)}) {
        EXPECT_FALSE(rt::is_byte_string(v));
        std::optional<std::string> bytes;
        // No error is raised for these kinds; the empty result alone tells the caller.
        EXPECT_FALSE(rt::error_of([&] { bytes = rt::bytes_of(v); }));
        EXPECT_FALSE(bytes);
    }
}

TEST(ByteString, ACharacterThePageCannotHoldRaisesError11NamingIt) {
    // The position counts characters, not bytes: the arrow after "ä" is character 2, though it
    // starts at the third byte. A broken UTF-8 byte is reported as U+FFFD.
    struct Case {
        std::string text, character, message;
    } cases[] = {
        {"aΩb", "Ω", "Character 2 (\"Ω\", U+03A9) has no byte in code page 1252"},
        {"ä→", "→", "Character 2 (\"→\", U+2192) has no byte in code page 1252"},
        {"x\xC3", "\xEF\xBF\xBD",
         "Character 2 (\"\xEF\xBF\xBD\", U+FFFD) has no byte in code page 1252"},
    };
    for (const Case& c : cases) {
        const auto error = rt::error_of([&] { rt::bytes_of(Value(c.text)); });
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->number, rt::kErrInvalidArgument);
        EXPECT_EQ(error->message, c.message);
        EXPECT_EQ(error->fault.parameter, c.character);
    }
}

TEST(ByteString, AfterTheErrorIsPassedOverNoBytesAreRead) {
    // The destructor takes the error command back, so later tests see errors raised again.
    struct IgnoreErrors {
        IgnoreErrors() { rt::set_error_command("*"); }
        ~IgnoreErrors() { rt::set_error_command(""); }
    } ignore;
    EXPECT_FALSE(rt::bytes_of(Value("Ω")));
}

}  // namespace
