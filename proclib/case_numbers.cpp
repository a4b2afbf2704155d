// Case and patient number forms and random numbers.
#include "proclib/case_numbers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/runtime/error.h"
#include "platform/runtime/unique_name.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"

namespace proclib {

namespace {

constexpr size_t kStoredWidth = 20;
// Mask characters that count towards the width of a shown number; others, such as a hyphen, do
// not.
constexpr std::string_view kInputPositions = "9ANUWX";
constexpr std::string_view kUniqueDigits = "_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The mask for the kind; nullopt after the error for a missing one was raised.
std::optional<std::string> mask_for(const rt::Value& kind) {
    const std::string_view property = whole_or(kind, 0) == 1 ? "cformfallnr" : "cformpatnr";
    // The object is tested before its property so that a missing configuration and a missing or
    // non-text mask raise different errors.
    if (!host::object(host::kConfig)) {
        rt::raise(rt::Fault(rt::kErrVariableNotFound, {}, std::string(host::kConfig)));
        return std::nullopt;
    }
    const auto mask = host::property(host::kConfig, property);
    if (!mask || !is_text(*mask)) {
        rt::raise(rt::Fault(rt::kErrPropertyNotFound, {}, std::string(property)));
        return std::nullopt;
    }
    return mask->as_text();
}

std::string cleaned(const rt::Value& number, const std::string& mask) {
    std::string text = is_text(number) ? number.as_text() : std::string();
    // A mask of nothing but "9", or an empty one, keeps digits and a capital "X"; other masks lose
    // only blanks. Under "9999" the number "00 123-X" becomes "00123X", and the return below makes
    // it "123X".
    if (mask.find_first_not_of('9') == std::string::npos)
        std::erase_if(text, [](char c) { return !(c >= '0' && c <= '9') && c != 'X'; });
    else
        std::erase(text, ' ');
    // A text of zeros alone has no first other character; the minimum then cuts at its end and
    // gives the empty text.
    return text.substr(std::min(text.find_first_not_of("0 "), text.size()));
}

// The rightmost `width` characters, padded on the left.
std::string right_aligned(const std::string& text, size_t width, char pad) {
    // A text that is too long loses its left end: "12345" at width 3 gives "345", while "7" padded
    // with "0" gives "007".
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), pad) + text;
}

}  // namespace

std::string FormTbl_nr(const rt::Value& tcnumber, const rt::Value& tnkind) {
    const auto mask = mask_for(tnkind);
    if (!mask) return {};
    return right_aligned(cleaned(tcnumber, *mask), kStoredWidth, '0');
}

std::string FormShow_nr(const rt::Value& tcnumber, const rt::Value& tnkind,
                        const rt::Value& tnflags) {
    const auto mask = mask_for(tnkind);
    if (!mask) return {};
    // "999-99" counts 5 positions, so "42" is shown with 3 blanks before it, or as "00042" with
    // flag 1.
    const auto width = size_t(std::count_if(mask->begin(), mask->end(), [](char c) {
        return kInputPositions.find(c) != std::string_view::npos;
    }));
    const bool zeros = (whole_or(tnflags, 0) & 1) != 0;
    return right_aligned(cleaned(tcnumber, *mask), width, zeros ? '0' : ' ');
}

std::string jRandomNum() {
    uint64_t sum = 0;
    // The text is read as a number of base 37 with digits 1 to 37: "_1" gives 1 * 37 + 3 = 40. A
    // character outside the set adds 0, since npos + 1 wraps to 0, and the sum itself wraps at 64
    // bits.
    for (const char c : rt::unique_name()) sum = sum * 37 + (kUniqueDigits.find(c) + 1);
    // A 64-bit sum can have 20 decimal digits, of which the last 16 are kept.
    return right_aligned(std::to_string(sum), 16, '0');
}

}  // namespace proclib
