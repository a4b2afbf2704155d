// Canonical texts of values: the form in which list strings store and find values.
#include <cmath>
#include <cstdio>

#include "platform/runtime/blanks.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/value.h"

namespace rt {

namespace {

constexpr int canonical_width = 16;
// The wide retry must leave room for the hundreds of digits a very large double has before its
// point.
constexpr int full_width = 400;  // wide enough for any double

// The narrow width is tried first. An asterisk in the result is taken to mean that the number did
// not fit, and the text is then made again at the full width. The padding on the left is stripped
// either way, so the width never shows in the stored form.
std::string number_canonical(double n, int decimals) {
    std::string t = number_text(n, canonical_width, decimals, '.');
    if (t.find('*') != std::string::npos) t = number_text(n, full_width, decimals, '.');
    return std::string(without_leading_blanks(t));
}

std::string currency_canonical(Currency y) {
    const int64_t v = y.ten_thousandths;
    // Negating as unsigned gives the right magnitude even for the lowest int64_t, whose signed
    // negation would overflow.
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char buf[40];
    // The sign is printed apart because the whole part may be zero: -5000 gives "-0.5000". The
    // four-digit padding keeps inner zeros, so 10050 gives "1.0050".
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", v < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 10000),
                  static_cast<unsigned long long>(magnitude % 10000));
    return buf;
}

}  // namespace

std::string canonical_text(const Value& v) {
    const bool null = v.is_null();
    switch (v.kind()) {
        case Kind::Text:
            return null ? std::string() : v.as_text();
        case Kind::Logical:
            return !null && v.as_logical() ? ".T." : ".F.";
        case Kind::Integer:
            return null ? "0" : std::to_string(v.as_integer());
        case Kind::Number: {
            if (null) return "0";
            const double n = v.as_number();
            // A whole number is written without decimals whatever the setting; only one with a
            // fraction follows the decimals setting.
            return number_canonical(n, std::trunc(n) == n ? 0 : settings().decimals);
        }
        case Kind::Currency:
            return null ? "0" : currency_canonical(v.as_currency());
        case Kind::Date:
            return null ? "  .  .  " : date_text(v.as_date());
        case Kind::DateTime:
            return null ? "  .  .     :  :  " : datetime_text(v.as_datetime());
        default:
            return {};
    }
}

}  // namespace rt
