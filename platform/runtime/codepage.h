// Text encodings: single-byte code pages, UTF-8 and UTF-16LE.
//
// Text in memory is UTF-8, one character per code point. Tables store their
// text in the code page their header marks; CodePage converts at that edge.
// Decoding never fails (every byte of a page has a character); encoding refuses
// text the page cannot hold and names the first character it refused. CHR, ASC
// and UPPER/LOWER work through the application page, Windows-1252. The
// character helpers count and cut by code points, so a multibyte character is
// never split; a malformed UTF-8 byte counts as one character and decodes as
// U+FFFD.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr int application_codepage = 1252;

// Header byte 29 of a table and the code page it names. Unmarked (0) and
// unknown marks give 0; a page without a mark gives mark 0. Marks of pages that
// CodePage does not hold (620, 895, the double-byte pages) are known here too.
int codepage_from_mark(uint8_t mark);
uint8_t mark_from_codepage(int codepage);

// The outcome of encoding: the page's bytes, or the first character refused.
struct Encoded {
    std::optional<std::string> bytes;
    std::size_t failed_position = 0;  // 1-based character position; 0 when encoded
    char32_t failed_character = 0;
};

class CodePage {
public:
    // nullptr when the page is not held.
    static const CodePage* find(int codepage);
    static const CodePage& application();
    static std::vector<int> held();  // page numbers, ascending

    int number() const { return number_; }

    char32_t to_unicode(uint8_t byte) const { return chars_[byte]; }
    std::optional<uint8_t> from_unicode(char32_t c) const;

    // The place of the character at text[pos] in the page's machine order,
    // advancing pos past it: the page's byte for a character the page holds;
    // characters it cannot hold follow every byte in code-point order, and a
    // malformed byte follows those.
    std::uint32_t machine_rank(std::string_view text, std::size_t& pos) const;

    std::string decode(std::string_view bytes) const;
    // The same, keeping the bytes' own storage when they are plain ASCII.
    std::string decode_owned(std::string bytes) const;
    Encoded encode(std::string_view text) const;
    // For callers whose contract is substitution: characters the page cannot
    // hold become the replacement byte.
    std::string encode_replacing(std::string_view text, uint8_t replacement) const;

private:
    struct ReverseEntry {
        char32_t c;
        uint8_t byte;
    };
    // A byte's character as UTF-8; every page's characters lie in the BMP.
    struct Utf8 {
        char bytes[3];
        uint8_t length;
    };
    CodePage(int number, const char16_t (&chars)[256]);
    static const std::vector<CodePage>& all();

    int number_;
    std::array<char32_t, 256> chars_;
    std::array<Utf8, 256> utf8_;
    std::array<ReverseEntry, 256> reverse_;  // sorted by character
};

// CHR and ASC through the application page. ASC of "" is 0; ASC of a text whose
// first character the page cannot hold is nullopt.
std::string chr(uint8_t code);
std::optional<uint8_t> asc(std::string_view text);

// Case mapping of the letters the application page holds (ASCII, the Latin-1
// letters, Š Œ Ž Ÿ); ß and µ have no capital there and stay, every other
// character is left as it is.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
char32_t upper(char32_t c);
char32_t lower(char32_t c);

// UTF-8 primitives.
bool is_valid_utf8(std::string_view bytes);
std::string from_utf8(std::string_view bytes);  // malformed bytes become U+FFFD
void append_utf8(std::string& out, char32_t c);
std::u32string to_code_points(std::string_view text);
std::string from_code_points(std::u32string_view code_points);

// UTF-16 little-endian bytes. An odd last byte or an unpaired surrogate decodes
// as U+FFFD.
std::string to_utf16le(std::string_view text);
std::string from_utf16le(std::string_view bytes);

// Counting and cutting by characters. Positions are 1-based as in SUBSTR; a
// start below 1 counts as 1, a start past the end gives "".
std::size_t char_length(std::string_view text);
std::string_view substr(std::string_view text, std::size_t start,
                        std::size_t count = std::string_view::npos);

}  // namespace rt
