// Conversions between UTF-8 text, the single-byte code pages of
// codepage_tables.cpp and UTF-16LE; code-page marks; CHR, ASC and case mapping
// through the application page; character-wise counting and cutting.
#include "platform/runtime/codepage.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/codepage_tables.h"

namespace rt {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

struct MarkEntry {
    uint8_t mark;
    int codepage;
};

// Each mark and each page occurs once, so the lookups in both directions agree. Mark 0 is not
// listed, which leaves 0 free to mean "none" in both results.
constexpr MarkEntry marks[] = {
    {0x01, 437},  {0x02, 850},   {0x03, 1252},  {0x04, 10000}, {0x64, 852},  {0x65, 866},
    {0x66, 865},  {0x67, 861},   {0x68, 895},   {0x69, 620},   {0x6A, 737},  {0x6B, 857},
    {0x78, 950},  {0x79, 949},   {0x7A, 936},   {0x7B, 932},   {0x7C, 874},  {0x7D, 1255},
    {0x7E, 1256}, {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250}, {0xC9, 1251},
    {0xCA, 1254}, {0xCB, 1253},
};

bool is_continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The code point at text[pos], advancing pos past it. A malformed sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// gives U+FFFD and advances by one byte.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t length = 0;
    // Narrowing the second byte is enough to shut out bad code points early: E0 and F0 raise the
    // lower bound against overlong forms, ED lowers the upper bound against surrogates, and F4
    // lowers it against values beyond U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    char32_t c = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        ++pos;
        return replacement_character;
    }
    // This check must come before the reads below, which index up to pos + length - 1.
    if (pos + length > text.size()) {
        ++pos;
        return replacement_character;
    }
    const auto b1 = static_cast<unsigned char>(text[pos + 1]);
    if (b1 < low || b1 > high) {
        ++pos;
        return replacement_character;
    }
    c = (c << 6) | (b1 & 0x3F);
    for (std::size_t i = 2; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(b)) {
            // Only the lead byte is consumed even when later bytes matched. E2 82 41 therefore
            // gives U+FFFD for E2, U+FFFD for the stray 82, and then the letter A.
            ++pos;
            return replacement_character;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += length;
    return c;
}

// The length of the leading run of ASCII bytes, tested eight at a time.
std::size_t ascii_prefix(std::string_view bytes) {
    std::size_t n = 0;
    for (; n + 8 <= bytes.size(); n += 8) {
        std::uint64_t word;
        // The copy avoids an unaligned read. The mask tests the top bit of all eight bytes at
        // once; on a hit the byte loop below finds the exact place.
        std::memcpy(&word, bytes.data() + n, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) < 0x80) ++n;
    return n;
}

// Byte offset of the character at 0-based index chars, or text.size().
std::size_t offset_of_char(std::string_view text, std::size_t chars) {
    std::size_t pos = 0;
    while (chars > 0 && pos < text.size()) {
        next_code_point(text, pos);
        --chars;
    }
    return pos;
}

// Applies map to each code point and writes the result as UTF-8. The reservation is only a first
// guess: a malformed byte grows from one byte to the three of U+FFFD.
template <typename Map>
std::string map_code_points(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) append_utf8(out, map(next_code_point(text, pos)));
    return out;
}

}  // namespace

int codepage_from_mark(uint8_t mark) {
    for (const auto& entry : marks) {
        if (entry.mark == mark) return entry.codepage;
    }
    return 0;
}

uint8_t mark_from_codepage(int codepage) {
    for (const auto& entry : marks) {
        if (entry.codepage == codepage) return entry.mark;
    }
    return 0;
}

// Builds the three tables from the 256 characters: byte to code point, byte to ready-made UTF-8,
// and character to byte. The copy into utf8_ relies on no character needing more than three bytes.
CodePage::CodePage(int number, const char16_t (&chars)[256]) : number_(number) {
    for (int b = 0; b < 256; ++b) {
        chars_[b] = chars[b];
        reverse_[b] = {chars[b], static_cast<uint8_t>(b)};
        std::string u;
        append_utf8(u, chars_[b]);
        utf8_[b].length = static_cast<uint8_t>(u.size());
        std::memcpy(utf8_[b].bytes, u.data(), u.size());
    }
    // from_unicode searches this table by bisection, so it must be sorted before the page is used.
    std::sort(reverse_.begin(), reverse_.end(),
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.c < b.c; });
}

// The pages are built on first use and not changed afterwards, so the pointers and references
// given out by find and application stay valid while the program runs.
const std::vector<CodePage>& CodePage::all() {
    static const std::vector<CodePage> pages = [] {
        std::vector<CodePage> list;
        for (const auto& table : codepage_tables::pages)
            list.push_back(CodePage(table.number, table.chars));
        return list;
    }();
    return pages;
}

const CodePage* CodePage::find(int codepage) {
    for (const auto& page : all()) {
        if (page.number_ == codepage) return &page;
    }
    return nullptr;
}

const CodePage& CodePage::application() {
    // The result of find is dereferenced unchecked, so the tables must contain the application
    // page.
    static const CodePage& page = *find(application_codepage);
    return page;
}

std::vector<int> CodePage::held() {
    std::vector<int> numbers;
    for (const auto& page : all()) numbers.push_back(page.number_);
    return numbers;
}

std::optional<uint8_t> CodePage::from_unicode(char32_t c) const {
    // Shortcut for ASCII, which needs no search. The size test comes first because it also keeps
    // the index within chars_.
    if (c < 0x80 && chars_[c] == c) return static_cast<uint8_t>(c);
    auto it = std::lower_bound(reverse_.begin(), reverse_.end(), c,
                               [](const ReverseEntry& e, char32_t value) { return e.c < value; });
    // lower_bound stops at the first character not less than c, which may be a different one, so
    // equality is tested as well.
    if (it == reverse_.end() || it->c != c) return std::nullopt;
    return it->byte;
}

std::uint32_t CodePage::machine_rank(std::string_view text, std::size_t& pos) const {
    // Three bands that cannot overlap: page bytes rank 0 to 0xFF, other code points from 0x100,
    // malformed bytes from 0x110100. The highest code point ranks 0x1100FF, just below the last
    // band. On a page without U+03A9, that character ranks 0x4A9.
    constexpr std::uint32_t after_bytes = 0x100, after_code_points = after_bytes + 0x110000;
    const std::size_t start = pos;
    const char32_t c = next_code_point(text, pos);
    // A real U+FFFD in the text takes three bytes, so an advance of one byte marks a malformed
    // one. Those are ranked by their byte value, which keeps different bad bytes apart.
    if (c == replacement_character && pos - start == 1)
        return after_code_points + static_cast<unsigned char>(text[start]);
    if (const auto byte = from_unicode(c)) return *byte;
    return after_bytes + c;
}

// ASCII bytes are themselves on every page (codepage_tables.cpp asserts it),
// so runs of them are copied whole; other bytes take their UTF-8 from the table.
std::string CodePage::decode(std::string_view bytes) const {
    const std::size_t first = ascii_prefix(bytes);
    if (first == bytes.size()) return std::string(bytes);
    std::string out;
    // An upper bound: a byte outside ASCII becomes at most three bytes of UTF-8, two more than it
    // had.
    out.reserve(bytes.size() + (bytes.size() - first) * 2);
    out.append(bytes.substr(0, first));
    for (std::size_t pos = first; pos < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[pos]);
        if (b < 0x80) {
            // The run holds at least the byte just tested, so the loop always moves on.
            const std::size_t run = ascii_prefix(bytes.substr(pos));
            out.append(bytes.substr(pos, run));
            pos += run;
            continue;
        }
        out.append(utf8_[b].bytes, utf8_[b].length);
        ++pos;
    }
    return out;
}

std::string CodePage::decode_owned(std::string bytes) const {
    // Returning the parameter moves it, so plain ASCII text costs a scan but no copy.
    if (ascii_prefix(bytes) == bytes.size()) return bytes;
    return decode(bytes);
}

// Copies ASCII runs whole and looks up the characters between them. It stops at the first one the
// page lacks and drops what was encoded so far: "abΩ" on a page without Ω gives no bytes, position
// 3 and the character U+03A9.
Encoded CodePage::encode(std::string_view text) const {
    if (ascii_prefix(text) == text.size()) return Encoded{std::string(text), 0, 0};
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // ASCII is itself on every page.
        const std::size_t run = ascii_prefix(text.substr(pos));
        out.append(text.substr(pos, run));
        pos += run;
        // One ASCII byte is one character, so the run's length can be added to the character
        // position directly.
        position += run;
        // The run may have reached the end, where there is no byte left for next_code_point to
        // read.
        if (pos == text.size()) break;
        const char32_t c = next_code_point(text, pos);
        ++position;
        const auto byte = from_unicode(c);
        if (!byte) return Encoded{std::nullopt, position, c};
        out.push_back(static_cast<char>(*byte));
    }
    return Encoded{std::move(out), 0, 0};
}

std::string CodePage::encode_replacing(std::string_view text, uint8_t replacement) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // Each character gives exactly one byte. A malformed byte is looked up as U+FFFD, and so
        // normally ends as the replacement too.
        out.push_back(
            static_cast<char>(from_unicode(next_code_point(text, pos)).value_or(replacement)));
    }
    return out;
}

std::string chr(uint8_t code) {
    std::string out;
    append_utf8(out, CodePage::application().to_unicode(code));
    return out;
}

std::optional<uint8_t> asc(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t pos = 0;
    // Only the first character counts; the rest of the text is not looked at.
    return CodePage::application().from_unicode(next_code_point(text, pos));
}

char32_t upper(char32_t c) {
    // In this Latin-1 range a small letter lies 0x20 above its capital. The division sign 0xF7
    // sits among the letters and must be passed over. ÿ at 0xFF is handled below, because 0x20
    // less would give ß.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    switch (c) {
        case 0xFF:
            return 0x178;  // ÿ Ÿ
        case 0x161:
            return 0x160;  // š Š
        case 0x153:
            return 0x152;  // œ Œ
        case 0x17E:
            return 0x17D;  // ž Ž
        default:
            return c;
    }
}

char32_t lower(char32_t c) {
    // The mirror of upper, passing over the multiplication sign 0xD7. The range ends at 0xDE, so ß
    // at 0xDF stays. A pair changed here must be changed in upper too, or the two mappings no
    // longer undo each other.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    switch (c) {
        case 0x178:
            return 0xFF;
        case 0x160:
            return 0x161;
        case 0x152:
            return 0x153;
        case 0x17D:
            return 0x17E;
        default:
            return c;
    }
}

std::string upper(std::string_view text) {
    return map_code_points(text, [](char32_t c) { return upper(c); });
}

std::string lower(std::string_view text) {
    return map_code_points(text, [](char32_t c) { return lower(c); });
}

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        // The step of one byte is what proves a fault: a properly encoded U+FFFD decodes to the
        // same value but advances by three, and counts as valid.
        if (next_code_point(bytes, pos) == replacement_character && pos - start == 1) return false;
    }
    return true;
}

std::string from_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes)) return std::string(bytes);
    // The mapping changes nothing itself; the decoder has already put U+FFFD in place of each
    // malformed byte.
    return map_code_points(bytes, [](char32_t c) { return c; });
}

void append_utf8(std::string& out, char32_t c) {
    // Surrogates and values beyond the Unicode range are replaced first, so only well-formed UTF-8
    // is ever appended. The branches below pick the length by size: U+20AC falls in the three-byte
    // one and gives E2 82 AC.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement_character;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u32string to_code_points(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    // A malformed byte yields one element of its own, so the size of the result equals char_length
    // of the text.
    for (std::size_t pos = 0; pos < text.size();) out.push_back(next_code_point(text, pos));
    return out;
}

std::string from_code_points(std::u32string_view code_points) {
    std::string out;
    out.reserve(code_points.size());
    for (char32_t c : code_points) append_utf8(out, c);
    return out;
}

std::string to_utf16le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    // Writes the low byte first. The unit must fit in 16 bits, which both callers below ensure.
    auto put = [&out](char32_t unit) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = next_code_point(text, pos);
        if (c < 0x10000) {
            put(c);
        } else {
            // Beyond the BMP the 20 bits left after subtracting 0x10000 are split into two halves
            // of ten. U+1F600 leaves 0xF600 and is written as the units D83D and DE00.
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string from_utf16le(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    auto unit_at = [&bytes](std::size_t i) {
        // The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the
        // other half of the unit.
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unit_at(i);
        // A high surrogate is paired only when a whole second unit follows; the bound covers both
        // of its bytes.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t next = unit_at(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                // Skips the second half of the pair; the loop's own step then skips the first.
                i += 2;
                continue;
            }
        }
        // Only this unit is used up, so an ordinary character after an unpaired high surrogate is
        // still decoded in its own right.
        append_utf8(out, unit);  // a lone surrogate becomes U+FFFD there
    }
    // The loop stops with one byte over when the length is odd.
    if (i < bytes.size()) append_utf8(out, replacement_character);
    return out;
}

std::size_t char_length(std::string_view text) {
    std::size_t count = 0;
    // Each step of the decoder is one character, malformed bytes included, so the count matches
    // the positions used by substr.
    for (std::size_t pos = 0; pos < text.size(); ++count) next_code_point(text, pos);
    return count;
}

// The result is a view into the caller's text and must not outlive it. For "añb" with start 2 and
// count 1, the first offset is 1 and the rest is "ñb"; one character of that is two bytes, which
// gives "ñ".
std::string_view substr(std::string_view text, std::size_t start, std::size_t count) {
    // The test keeps a start of 0 from wrapping round in unsigned arithmetic. A start past the end
    // yields text.size(), which the cut below accepts and turns into an empty view.
    const std::size_t begin = offset_of_char(text, start > 0 ? start - 1 : 0);
    const std::string_view rest = text.substr(begin);
    if (count == std::string_view::npos) return rest;
    return rest.substr(0, offset_of_char(rest, count));
}

}  // namespace rt
