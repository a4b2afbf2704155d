// Rounding to places, to fives and to steps.
#include "proclib/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "proclib/arguments.h"

namespace proclib {

namespace {

constexpr int kMaxPlaces = 18;

double number_of(const rt::Value& v) {
    return is_number(v) ? v.as_number() : 0;
}

// Half away from zero on the decimal text, as STR rounds; tens and more by division.
double rounded(double n, int places) {
    if (places < 0) {
        const double unit = std::pow(10.0, -places);
        return std::round(n / unit) * unit;
    }
    return std::strtod(rt::number_text(n, 400, places, '.').c_str(), nullptr);
}

// The magnitude rounded to k places, then its digit in the place of k taken
// to 5, to 0 or with a carry to the place before; a 0 there leaves one
// decimal fewer to show.
rt::Value to_fives(double magnitude, int k, bool negative) {
    const double unit = std::pow(10.0, -k);
    const double r = rounded(magnitude, k);
    const double steps = std::round(r / unit);  // whole units of the place
    const double digit = std::fmod(steps, 10), before = steps - digit;
    const bool five = digit >= 3 && digit <= 7;
    const double steps_out = five ? before + 5 : digit <= 2 ? before : before + 10;
    const double result = k > 0 ? rounded(steps_out * unit, k) : steps_out * unit;
    return rt::Value(negative ? -result : result, five ? std::max(k, 0) : std::max(k - 1, 0));
}

}  // namespace

rt::Value jRunden(const rt::Value& tzahl, const rt::Value& tstellen) {
    const double n = number_of(tzahl), places = number_of(tstellen);
    if (places == 99 || !std::isfinite(n)) return tzahl;
    const int k = int(std::clamp(std::trunc(places), double(-kMaxPlaces), double(kMaxPlaces)));
    const bool five_rule = std::fmod(std::fabs(std::round(places * 10)), 10) == 5;
    if (!five_rule) return rt::Value(rounded(n, k), std::max(k, 0));
    return to_fives(std::fabs(n), k, n < 0);
}

rt::Value Round_Near(const rt::Value& value, const rt::Value& step) {
    const double v = number_of(value), s = number_of(step);
    if (s == 0 || !std::isfinite(v) || !std::isfinite(s)) return value;
    double r = std::fmod(v, s);
    if (r != 0 && (r < 0) != (s < 0)) r += s;  // the remainder takes the step's sign
    const double result = std::fabs(r) >= std::fabs(s) / 2 ? v + (s - r) : v - r;
    const int decimals = std::max(value.is_numeric() ? value.decimals() : 0,
                                  step.is_numeric() ? step.decimals() : 0);
    return rt::Value(result, decimals);
}

rt::Value Round2Nearest(const rt::Value& value, const rt::Value& step) {
    return Round_Near(value, step);
}

}  // namespace proclib
