// Fixed-width number texts as STR writes them.
//
// Rounding works on the shortest decimal text that reads back as the double,
// so 2.675 rounds to 2.68 at two places as it looks, not as its binary value.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/runtime/settings.h"
#include "platform/runtime/value.h"

namespace rt {

namespace {

// The number at exactly `decimals` places, rounded half away from zero; no padding.
std::string fixed_text(double n, int decimals, char point) {
    char buf[400];  // the longest fixed form of a double has 327 characters
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(n), std::chars_format::fixed);
    const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    const size_t dot = s.find('.');
    std::string digits(s.substr(0, dot));
    const std::string_view frac = dot == std::string_view::npos ? "" : s.substr(dot + 1);
    const auto places = static_cast<size_t>(decimals);
    digits.append(frac.substr(0, places)).append(places - std::min(places, frac.size()), '0');
    if (frac.size() > places && frac[places] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = n < 0 && !zero ? "-" : "";
    const size_t whole = digits.size() - places;
    out.append(digits, 0, whole);
    if (places > 0) out.append(1, point).append(digits, whole, places);
    return out;
}

}  // namespace

std::string number_text(double n, int width, int decimals, char point) {
    if (width < 1) return {};
    if (point == '\0') point = settings().point;
    if (std::isfinite(n)) {
        for (int d = std::clamp(decimals, 0, width); d >= 0; --d) {
            const std::string t = fixed_text(n, d, point);
            if (t.size() <= static_cast<size_t>(width))
                return std::string(static_cast<size_t>(width) - t.size(), ' ') + t;
        }
    }
    return std::string(static_cast<size_t>(width), '*');
}

}  // namespace rt
