// The character filter and its message.
#include "proclib/character_filter.h"

#include <string_view>

#include "platform/runtime/codepage.h"
#include "proclib/arguments.h"
#include "proclib/message_box.h"
#include "proclib/text_pieces.h"

namespace proclib {

namespace {

// Splits a text into the characters an allowed set contains and the rest, and returns the first
// group. CHR_erlaubt settles the set first, from the caller's own characters through own or from a
// kind number through of_kind, then sorts the text's characters into kept and removed. An
// AllowedSet carries the filter list beside the special characters that show_removed puts in its
// message. The work is done on code points, so that an umlaut compares as a single unit.
constexpr std::u32string_view kUpper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u32string_view kLower = U"abcdefghijklmnopqrstuvwxyz";
constexpr std::u32string_view kDigits = U"0123456789";
constexpr std::u32string_view kUmlauts = U"ÄÖÜäöü";

struct AllowedSet {
    std::u32string allowed;
    std::u32string special;  // the characters the message names
};

AllowedSet of_kind(int64_t kind) {
    const std::u32string letters = std::u32string(kUpper) + std::u32string(kLower);
    const std::u32string alphanumeric = letters + std::u32string(kDigits);
    const std::u32string with_umlauts =
        letters + std::u32string(kUmlauts) + std::u32string(kDigits);
    // Puts the special characters into both members, so that what the message names is also
    // allowed.
    const auto with = [](std::u32string set, std::u32string_view special) {
        return AllowedSet{set + std::u32string(special), std::u32string(special)};
    };
    switch (kind) {
        case 1:
            return with(with_umlauts, U"_-.\\:");
        case 2:
            return with(with_umlauts, U"_-.");
        case 3:
            return with(alphanumeric, U"_");
        case 4:
            return {alphanumeric, {}};
        case 5:
            // Lower-case letters are dropped, not raised: "aB1" becomes "B1".
            return {std::u32string(kUpper) + std::u32string(kDigits), {}};
        case 6:
            return {std::u32string(kDigits), {}};
        // Built without the helper because the blank and ß are allowed but left out of the special
        // characters.
        case 7:
            return {letters + std::u32string(kUmlauts) + U"ß" + std::u32string(kDigits) + U"-. ",
                    U"-."};
        default:
            return with(with_umlauts, U"!§$%/()=?*+#;,:._-^°");
    }
}

// The caller's own set; the message names what in it is no letter or digit.
AllowedSet own(const std::u32string& allowed) {
    AllowedSet set{allowed, {}};
    // Umlauts match none of the three lists and so count as special here: "aÄ-1" yields "Ä-".
    for (const char32_t c : allowed)
        if (kUpper.find(c) == kUpper.npos && kLower.find(c) == kLower.npos &&
            kDigits.find(c) == kDigits.npos)
            set.special += c;
    return set;
}

std::u32string trimmed_with_underscores(const std::u32string& text) {
    std::u32string out = trimmed(text);
    for (char32_t& c : out)
        if (c == U' ') c = U'_';
    return out;
}

void show_removed(const std::u32string& removed, const AllowedSet& set) {
    std::string text = "Folgende nicht erlaubte Zeichen enthalten!\r\"" +
                       rt::from_code_points(removed) +
                       "\"\rErlaubt sind Buchstaben, Ziffern\rund folgende Zeichen: " +
                       rt::from_code_points(set.special) + "\r";
    if (set.allowed.find(U' ') == std::u32string::npos)
        text += "Nutzen Sie anstelle eines Leerzeichens den Unterstrich!\r";
    text += "Nicht zugelassene Zeichen wurden entfernt!";
    jMESSAGEBOX(text, 4144, "Eingabe", 60000);
}

}  // namespace

std::string CHR_erlaubt(const rt::Value& tcstring, const rt::Value& tcerlchar,
                        const rt::Value& tnshowerr, const rt::Value& tntype) {
    if (!is_text(tcstring)) return {};
    int64_t kind = whole_or(tntype, 0);
    std::u32string own_set;
    // A number in tcerlchar is the kind while tntype is missing or empty; beside a tntype of 3 it
    // is ignored.
    if (is_number(tcerlchar) && (omitted(tntype) || tntype.is_empty()))
        kind = whole_or(tcerlchar, 0);
    else if (is_text(tcerlchar))
        own_set = rt::to_code_points(tcerlchar.as_text());
    const AllowedSet set = own_set.empty() ? of_kind(kind) : own(own_set);
    const int64_t flags = whole_or(tnshowerr, 0);

    std::u32string text = rt::to_code_points(tcstring.as_text());
    // Must run before the filter: trimmed blanks are then not reported as removed, and the new "_"
    // has to be in the set itself. Under kind 4 "a b" turns into "a_b" and ends as "ab".
    if (flags & 2) text = trimmed_with_underscores(text);
    std::u32string kept, removed;
    // Order and repeats survive in both texts: "a#b#" under kind 3 gives "ab" and "##".
    for (const char32_t c : text)
        (set.allowed.find(c) == std::u32string::npos ? removed : kept) += c;
    if ((flags & 1) && !removed.empty()) show_removed(removed, set);
    return rt::from_code_points(kept);
}

}  // namespace proclib
