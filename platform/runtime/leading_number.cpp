// Reading the leading number of a text.
#include "platform/runtime/leading_number.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/runtime/settings.h"

namespace rt {

namespace {

// Copies the characters that form a number into a text of its own, always with '.' as the point,
// and lets strtod convert that; leading_value supplies the point and the least decimals from the
// settings in force. This constant caps the decimals a Value is given.
constexpr int kMostDecimals = 18;

}  // namespace

LeadingNumber leading_number(std::string_view text, std::optional<char> point) {
    LeadingNumber out;
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return out;
    const auto digit_at = [&](size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    std::string number;
    if (text[i] == '+' || text[i] == '-') number += text[i++];
    while (digit_at(i)) number += text[i++];
    if (point && i < text.size() && text[i] == *point) {
        number += '.';
        for (++i; digit_at(i); ++i) number += text[i], ++out.decimals;
    }
    // The exponent counts only when a digit follows it: "1e+5" reads as 100000, but "2E" as 2.
    if (point && i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E') &&
        (digit_at(i + 1) || ((text[i + 1] == '+' || text[i + 1] == '-') && digit_at(i + 2)))) {
        number += text[i++];
        if (!digit_at(i)) number += text[i++];
        while (digit_at(i)) number += text[i++];
    }
    // With no digits collected, or just a sign, strtod gives 0.
    const double n = std::strtod(number.c_str(), nullptr);
    out.value = std::isfinite(n) ? n : std::copysign(std::numeric_limits<double>::max(), n);
    return out;
}

Value leading_value(std::string_view text) {
    const LeadingNumber n = leading_number(text, settings().point);
    // At a setting of 2, "7" gets 2 decimals and "1.2345" gets 4.
    return Value(n.value, std::min(std::max(n.decimals, settings().decimals), kMostDecimals));
}

}  // namespace rt
