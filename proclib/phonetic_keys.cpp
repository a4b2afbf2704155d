// Folding, phonetic keys and spelling normalisation of names.
#include "proclib/phonetic_keys.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/runtime/codepage.h"
#include "proclib/arguments.h"
#include "proclib/text_pieces.h"

namespace proclib {

namespace {

// One row of the table: several character codes that share one output. The codes appear in one row
// each, so the order of the rows does not matter. The outputs are string literals, which keeps the
// views handed out by folded valid.
struct Folding {
    std::initializer_list<int> codes;
    std::string_view output;
};

// By code of the application page. Stored keys were built with exactly this
// table, so it stays as it is.
constexpr Folding kFoldings[] = {
    {{196, 228}, "ae"},
    {{214, 246}, "oe"},
    {{220, 252}, "ue"},
    {{223}, "ss"},
    {{192, 193, 194, 195, 197, 198, 224, 225, 226, 227, 229, 230}, "a"},
    {{215, 247}, "c"},
    {{208, 240}, "d"},
    {{200, 201, 202, 203, 232, 233, 234, 235}, "e"},
    {{204, 205, 206, 207, 236, 237, 238, 239}, "i"},
    {{209, 241}, "n"},
    {{210, 211, 212, 213, 242, 243, 244, 245, 188, 189}, "o"},
    {{166, 168}, "s"},
    {{217, 218, 219, 249, 250, 251}, "u"},
    {{221, 253, 255}, "s"},
    {{180, 184}, "z"},
};

// Plain letters and the blank are settled on the code point itself. Everything else goes through
// the table, so code 252 gives "ue" and a single character can yield two.
std::string_view folded(char32_t c) {
    static const std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
    if (c >= U'a' && c <= U'z') return kLower.substr(c - U'a', 1);
    if (c >= U'A' && c <= U'Z') return kLower.substr(c - U'A', 1);
    if (c == U' ') return " ";
    // The table holds codes of the application page, not code points, so the character is
    // converted first. One that has no code there is dropped.
    const auto code = rt::asc(rt::from_code_points(std::u32string(1, c)));
    if (!code) return {};
    for (const Folding& f : kFoldings)
        for (const int k : f.codes)
            if (k == *code) return f.output;
    // Digits and punctuation end here, as no row lists their codes.
    return {};
}

// A 0 marks a missing neighbour and belongs to no set, so tests at either end of a name fail.
bool one_of(char32_t c, std::u32string_view set) {
    return c != 0 && set.find(c) != std::u32string_view::npos;
}

// The code of the letter between prev and next (0: none there).
std::string_view sound_code(char32_t c, char32_t prev, char32_t next, bool first) {
    // Expects upper-case letters. The neighbours are tested as letters, not as codes, so a letter
    // without a code of its own, such as H, can still change the code beside it. H and the blank
    // fall to the default.
    switch (c) {
        case U'A':
        case U'E':
        case U'I':
        case U'J':
        case U'O':
        case U'U':
        case U'Y':
            // Only the very first character of the whole name counts as first; a vowel opening a
            // later word gets no code. "Otto Adam" gives 026.
            return first ? "0" : "";
        case U'B':
            return "1";
        case U'P':
            // PH gets the code of F, and the H adds nothing.
            return next == U'H' ? "3" : "1";
        case U'D':
        case U'T':
            // With the 8 of the following letter this makes one 8, so TZ is coded like Z alone.
            return one_of(next, U"CSZ") ? "8" : "2";
        case U'F':
        case U'V':
        case U'W':
            return "3";
        case U'G':
        case U'K':
        case U'Q':
            return "4";
        case U'C':
            // Must come before the test of the next letter: in SCH the H would otherwise turn the
            // C into 4. As it stands, S and C both give 8, and "Schmidt" and "Schmitt" both become
            // 862.
            if (one_of(prev, U"SZ")) return "8";
            return one_of(next, U"AHKLOQRUX") ? "4" : "8";
        case U'X':
            // After C, K or Q the 4 has already been written by that letter, so only the 8 is
            // added and KX equals X.
            return one_of(prev, U"CKQ") ? "8" : "48";
        case U'L':
            return "5";
        case U'M':
        case U'N':
            return "6";
        case U'R':
            return "7";
        case U'S':
        case U'Z':
            return "8";
        default:
            return "";
    }
}

std::u32string upper_points(const std::string& text) {
    return rt::to_code_points(rt::upper(text));
}

}  // namespace

std::string CHRTranslate(const rt::Value& tcstring) {
    std::string out;
    for (const char32_t c :
         trimmed(rt::to_code_points(is_text(tcstring) ? tcstring.as_text() : "")))
        out += folded(c);
    return out;
}

// Folding comes first, so the neighbour tests see umlauts and ß already spelt out: "Müller" is
// coded as MUELLER and gives 657.
std::string Soundtest(const rt::Value& tcname) {
    const std::u32string name = upper_points(CHRTranslate(tcname));
    std::string code;
    for (size_t i = 0; i < name.size(); ++i) {
        const std::string_view c = sound_code(name[i], i > 0 ? name[i - 1] : 0,
                                              i + 1 < name.size() ? name[i + 1] : 0, i == 0);
        // The two-digit code of X is added without the repeat check, so GX gives 448. A single
        // digit is compared with the last one written, whichever letter that came from.
        if (c.size() > 1 || (c.size() == 1 && (code.empty() || code.back() != c[0]))) code += c;
    }
    return code;
}

// The steps build on each other: letter groups, then single letters, then doubled letters, then
// vowel and TS spellings. "Schmidt" goes through SKMIDT and SKMITT to SKMIT, and "Meyer" and
// "Maier" both end as MEIER.
std::string klangtest(const rt::Value& tcname, const rt::Value& tlkeeplen) {
    const std::string name = is_text(tcname) ? tcname.as_text() : std::string();
    // Taken from the untrimmed name, so with tlkeeplen the key also covers its outer blanks.
    const size_t length = rt::char_length(name);
    const bool keep = is_true(tlkeeplen);
    if (rt::Value(name).is_empty()) return keep ? std::string(length, ' ') : std::string();

    std::u32string key = rt::to_code_points(name);
    replace_all<char32_t>(key, U"ß", U"ss");
    key = upper_points(rt::from_code_points(trimmed(key)));
    // Q and X have no rule in the loop below, so they must be replaced here; a Q without U stays
    // as it is.
    for (const auto& [from, to] : {std::pair{U"QU", U"KW"}, {U"X", U"KS"}, {U"CH", U"K"}})
        replace_all<char32_t>(key, from, to);
    std::u32string letters;
    for (char32_t c : key) {
        if (c == U' ') continue;
        if (c == U'C' || c == U'G') c = U'K';
        if (c == U'D') c = U'T';
        if (c == U'B') c = U'P';
        if (c == U'J') c = U'I';
        if (c == U'F' || c == U'V') c = U'W';
        // H survives only as the first letter of the key. Blanks are already gone, so an H opening
        // a second word is dropped too.
        if (c == U'H' && !letters.empty()) continue;
        letters += c;
    }
    // Runs after the letters are mapped, so different letters that became equal also merge, as DT
    // does through TT to T.
    std::u32string single;
    for (const char32_t c : letters)
        if (single.empty() || single.back() != c) single += c;
    // Pairs stand before the single letters they contain. With Y first, MEYER would become MEUEER
    // instead of MEIER, and with Z first, KATZ would become KATTS instead of KATS.
    for (const auto& [from, to] : {std::pair{U"AI", U"EI"},
                                   {U"AY", U"EI"},
                                   {U"EY", U"EI"},
                                   {U"ÄU", U"EU"},
                                   {U"OI", U"EU"},
                                   {U"Ä", U"AE"},
                                   {U"Ö", U"OE"},
                                   {U"Ü", U"UE"},
                                   {U"Y", U"UE"},
                                   {U"TZ", U"TS"},
                                   {U"Z", U"TS"}})
        replace_all<char32_t>(single, from, to);
    // The spellings above can make the key longer than the name: "Zoz" gives TSOTS, cut to TSO.
    if (keep) single.resize(length, U' ');
    return rt::from_code_points(single);
}

// Unlike klangtest this keeps doubled letters and inner blanks, so it evens out spelling rather
// than sound: "Karl" and "Carl" both give CARL.
std::string str_norm(const rt::Value& tcstring) {
    if (!is_text(tcstring)) return {};
    std::u32string text = trimmed(rt::to_code_points(tcstring.as_text()));
    replace_all<char32_t>(text, U"ß", U"SS");
    text = upper_points(rt::from_code_points(text));
    for (char32_t& c : text)
        if (c == U'Z' || c == U'K') c = U'C';
    // Only capital umlauts are listed, so this has to follow the upper-casing.
    for (const auto& [from, to] : {std::pair{U"Ö", U"OE"}, {U"Ä", U"AE"}, {U"Ü", U"UE"}})
        replace_all<char32_t>(text, from, to);
    return rt::from_code_points(text);
}

}  // namespace proclib
