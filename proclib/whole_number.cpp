// 128-bit whole numbers and their conversion to and from values.
#include "proclib/whole_number.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "proclib/arguments.h"

namespace proclib {

namespace {

// Carries whole numbers between the language's values and 128-bit integers. whole_number_of takes
// a value apart into magnitude and sign; WholeReader gathers digits through push and hands the sum
// to number_value, which picks the kind of the result.
constexpr Whole kMaxWhole = ~Whole(0);
constexpr double kTwoTo128 = 0x1p128;

}  // namespace

std::optional<WholeNumber> whole_number_of(const rt::Value& v) {
    if (!is_number(v)) return std::nullopt;
    if (v.kind() == rt::Kind::Integer) {
        const int64_t i = v.as_integer();
        // Negating after the cast to unsigned avoids signed overflow: the smallest int64_t gives
        // magnitude 2^63.
        return WholeNumber{i < 0 ? Whole(0) - Whole(i) : Whole(i), i < 0};
    }
    if (v.kind() == rt::Kind::Currency) {
        const int64_t y = v.as_currency().ten_thousandths, t = y / 10000;
        // The sign comes from y, since t has lost it for small amounts: -0.5 is -5000
        // ten-thousandths and t is 0.
        return WholeNumber{t < 0 ? Whole(0) - Whole(t) : Whole(t), y < 0};
    }
    const double n = v.as_number();
    if (!std::isfinite(n) || std::fabs(n) >= kTwoTo128) return std::nullopt;
    return WholeNumber{Whole(std::fabs(std::trunc(n))), n < 0};
}

Whole saturated_power(Whole base, int exponent) {
    Whole p = 1;
    for (int i = 0; i < exponent; ++i) {
        // Dividing first detects the overflow before the multiplication could wrap; a base of 0
        // must skip the division.
        if (base != 0 && p > kMaxWhole / base) return kMaxWhole;
        p *= base;
    }
    return p;
}

rt::Value number_value(__int128 v) {
    constexpr __int128 kExactInDouble = __int128(1) << 53;
    if (v >= -kExactInDouble && v <= kExactInDouble) return rt::Value(double(v), 0);
    if (v >= std::numeric_limits<int64_t>::min() && v <= std::numeric_limits<int64_t>::max())
        return rt::Value(int64_t(v));
    return rt::Value(double(v), 0);
}

void WholeReader::push(unsigned base, unsigned digit) {
    // Kept up from the first digit, so that it is complete when the exact sum gives out.
    approximate_ = approximate_ * base + digit;
    if (!exact_) return;
    // Rearranged from sum * base + digit <= max so that nothing wraps. With a maximum of 255, base
    // 10 and digit 6 the limit is 24: 246 fits, 256 does not.
    if (sum_ > (kMaxWhole - digit) / base) {
        exact_ = false;
        return;
    }
    sum_ = sum_ * base + digit;
}

rt::Value WholeReader::value(int offset) const {
    if (!exact_) return rt::Value(approximate_ - offset, 0);
    // Such a sum would turn negative as a signed number. The offset is left out because an int is
    // far below a double's precision at 2^127.
    if (sum_ > Whole(std::numeric_limits<__int128>::max())) return rt::Value(double(sum_), 0);
    return number_value(__int128(sum_) - offset);
}

}  // namespace proclib
