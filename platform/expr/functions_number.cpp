// Number functions: number texts, rounding, extremes and the binary key codec.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/expr/operators.h"
#include "platform/runtime/leading_number.h"

namespace expr {

namespace {

// Implements the numeric built-ins as functions that take a Call and return a Value, listed in a
// table that number_functions hands out. Results computed in double mostly pass through checked,
// which turns an infinity or NaN into an overflow error. BINTOC and CTOBIN both read their flags
// with codec_arg and use the same byte order mapping, so with equal flags one undoes the other. No
// state is kept between calls.
constexpr int kMaxDecimals = 18;
constexpr int64_t kMaxStrWidth = 400;

[[noreturn]] void bad_argument() {
    fail(rt::kErrInvalidArgument);
}

// The decimals go along with the value as its display precision; they do not round n here.
rt::Value checked(double n, int decimals) {
    if (!std::isfinite(n)) fail(rt::kErrNumericOverflow);
    return rt::Value(n, decimals);
}

int decimals_arg(const Call& c, size_t i) {
    // Clamping comes before the cast, so a huge argument cannot wrap into a small int: 25 becomes
    // 18 and -40 becomes -18.
    return static_cast<int>(std::clamp<int64_t>(c.whole(i), -kMaxDecimals, kMaxDecimals));
}

rt::Value str_fn(Call& c) {
    const int64_t width = c.has(1) ? c.whole(1) : 10;
    if (width < 0 || width > kMaxStrWidth) bad_argument();
    // Negative decimals count as 0 here, unlike in ROUND, where they select tens, hundreds and so
    // on.
    const int decimals = c.has(2) ? std::max(decimals_arg(c, 2), 0) : 0;
    return rt::Value(rt::number_text(c.number(0), static_cast<int>(width), decimals));
}

rt::Value val_fn(Call& c) {
    return rt::leading_value(c.text(0));
}

// Cuts toward zero, so -2.7 gives -2 where FLOOR gives -3.
rt::Value int_fn(Call& c) {
    return checked(std::trunc(c.number(0)), 0);
}

// Half away from zero, on the decimal text of the number as STR() rounds it.
double rounded(double n, int places) {
    if (places < 0) {
        // For places = -2 the unit is 100: 1250 / 100 = 12.5 rounds away from zero to 13, which
        // gives 1300.
        const double unit = std::pow(10.0, -places);
        return std::round(n / unit) * unit;
    }
    // Width 400 leaves room for the digits, sign, point and 18 decimals, since round_fn passes
    // only numbers below 1e300. The point is given as '.' because strtod has to read the text
    // back.
    const std::string t = rt::number_text(n, 400, places, '.');
    return std::strtod(t.c_str(), nullptr);
}

rt::Value round_fn(Call& c) {
    const int places = decimals_arg(c, 1);
    const double n = c.number(0);
    // A double this large has no fraction left to round, so it is returned as it is; an infinity
    // or NaN fails inside checked.
    if (!std::isfinite(n) || std::fabs(n) >= 1e300) return checked(n, std::max(places, 0));
    return checked(rounded(n, places), std::max(places, 0));
}

rt::Value mod_fn(Call& c) {
    if (!c.arg(0).is_numeric() || !c.arg(1).is_numeric()) bad_argument();
    return apply_binary(Op::Modulo, c.arg(0), c.arg(1));
}

// Integers and currency are negated in their own kind and do not pass through a double, so
// ten-thousandths stay exact. Other kinds are read as a number and keep the decimals of the
// argument.
rt::Value abs_fn(Call& c) {
    const rt::Value& v = c.arg(0);
    switch (v.kind()) {
        case rt::Kind::Integer:
            return rt::Value(v.as_integer() < 0 ? -v.as_integer() : v.as_integer());
        case rt::Kind::Currency: {
            const int64_t y = v.as_currency().ten_thousandths;
            return rt::Value(rt::Currency{y < 0 ? -y : y});
        }
        default:
            return checked(std::fabs(c.number(0)), v.decimals());
    }
}

// Shared by MAX and MIN through wanted_sign. For MIN(5, 3), comparing 3 with 5 gives a negative
// order, times -1 is positive, so 3 becomes the best. Only a strict win replaces it, so the
// earliest of equal arguments is returned, with its own kind and decimals.
rt::Value extreme(Call& c, int wanted_sign) {
    size_t best = 0;
    for (size_t i = 1; i < c.count(); ++i) {
        const auto order = rt::compare(c.arg(i), c.arg(best), rt::TextCompare::Exact);
        // Values that have no order between them make the whole call fail.
        if (!order) bad_argument();
        if (*order * wanted_sign > 0) best = i;
    }
    return c.arg(best);
}

rt::Value max_fn(Call& c) {
    return extreme(c, 1);
}
rt::Value min_fn(Call& c) {
    return extreme(c, -1);
}

rt::Value ceiling_fn(Call& c) {
    return checked(std::ceil(c.number(0)), 0);
}
rt::Value floor_fn(Call& c) {
    return checked(std::floor(c.number(0)), 0);
}

rt::Value sign_fn(Call& c) {
    const double n = c.number(0);
    return whole_number(n > 0 ? 1 : n < 0 ? -1 : 0);
}

// BINTOC and CTOBIN: whole numbers as 1, 2, 4 or 8 bytes, big-endian with the
// sign bit flipped so that the bytes sort as the numbers do. Flags: a size
// digit, R for little-endian, S to keep the sign bit.
struct Codec {
    int size = 4;
    bool reverse = false;
    bool flip_sign = true;
};

// The caller's size is the default: 4 for BINTOC, the byte count for CTOBIN. A numeric argument
// sets only the size and leaves the sign flip on; a text is read letter by letter in either case,
// so "2rs" means two bytes, little-endian, plain sign bit. A later digit overrides an earlier one.
Codec codec_arg(const Call& c, size_t i, int size) {
    Codec k;
    k.size = size;
    if (c.has(i) && c.arg(i).is_numeric()) {
        k.size = static_cast<int>(c.whole(i));
    } else if (c.has(i)) {
        for (char f : c.text(i)) {
            const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(f)));
            if (u == 'R')
                k.reverse = true;
            else if (u == 'S')
                k.flip_sign = false;
            else if (u >= '1' && u <= '8')
                k.size = u - '0';
            else
                bad_argument();
        }
    }
    // Digits 3, 5, 6 and 7 get through the loop above and are refused here, as is a CTOBIN text of
    // such a length or an empty one.
    if (k.size != 1 && k.size != 2 && k.size != 4 && k.size != 8) bad_argument();
    return k;
}

rt::Value bintoc_fn(Call& c) {
    const Codec k = codec_arg(c, 1, 4);
    const double n = std::trunc(c.number(0));
    const double limit = std::ldexp(1.0, k.size * 8 - 1);
    // One byte has limit 128 and takes -128 to 127. The negated test also refuses NaN, and for 8
    // bytes it excludes 2^63, so the cast to int64_t stays in range.
    if (!(n >= -limit && n < limit)) fail(rt::kErrNumericOverflow);
    auto bits = static_cast<uint64_t>(static_cast<int64_t>(n));
    // With one byte, -1, 0 and 1 become 7F, 80 and 81, which sort in that order when compared as
    // unsigned bytes.
    if (k.flip_sign) bits ^= uint64_t{1} << (k.size * 8 - 1);
    std::string bytes(static_cast<size_t>(k.size), '\0');
    for (int b = 0; b < k.size; ++b) {
        // b counts from the most significant byte; reverse changes only where that byte is stored.
        const auto byte = static_cast<char>((bits >> (8 * (k.size - 1 - b))) & 0xff);
        bytes[static_cast<size_t>(k.reverse ? k.size - 1 - b : b)] = byte;
    }
    return rt::Value(rt::Binary{std::move(bytes)});
}

rt::Value ctobin_fn(Call& c) {
    const std::string& bytes = c.text(0);
    const Codec k = codec_arg(c, 1, static_cast<int>(bytes.size()));
    if (static_cast<size_t>(k.size) != bytes.size()) bad_argument();
    uint64_t bits = 0;
    for (int b = 0; b < k.size; ++b) {
        const auto byte =
            static_cast<unsigned char>(bytes[static_cast<size_t>(k.reverse ? k.size - 1 - b : b)]);
        bits = (bits << 8) | byte;
    }
    const int width = k.size * 8;
    if (k.flip_sign) bits ^= uint64_t{1} << (width - 1);
    // The byte 7F is flipped to FF, bit 7 is set, and filling the bits above it gives -1. Eight
    // bytes already fill the word, and a shift by 64 would be undefined, hence the width test.
    if (width < 64 && (bits >> (width - 1)) & 1) bits |= ~uint64_t{0} << width;  // sign-extend
    return whole_number(static_cast<int64_t>(bits));
}

constexpr std::array kNumber{
    Builtin{"STR", 1, 3, true, str_fn},         Builtin{"VAL", 1, 1, true, val_fn},
    Builtin{"INT", 1, 1, true, int_fn},         Builtin{"ROUND", 2, 2, true, round_fn},
    Builtin{"MOD", 2, 2, true, mod_fn},         Builtin{"ABS", 1, 1, true, abs_fn},
    Builtin{"MAX", 2, 64, true, max_fn},        Builtin{"MIN", 2, 64, true, min_fn},
    Builtin{"CEILING", 1, 1, true, ceiling_fn}, Builtin{"FLOOR", 1, 1, true, floor_fn},
    Builtin{"SIGN", 1, 1, true, sign_fn},       Builtin{"BINTOC", 1, 2, true, bintoc_fn},
    Builtin{"CTOBIN", 1, 2, true, ctobin_fn},
};

}  // namespace

// The span points at an array with static storage, so it stays valid for the whole run.
std::span<const Builtin> number_functions() {
    return kNumber;
}

}  // namespace expr
