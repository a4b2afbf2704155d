// Bit texts and single bits.
#include "proclib/bit_strings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/expr/function_library.h"
#include "platform/runtime/byte_string.h"
#include "platform/runtime/error.h"
#include "proclib/arguments.h"
#include "proclib/whole_number.h"

namespace proclib {

namespace {

constexpr int kWholeBits = 128;
constexpr int kExactBits = 100;  // sums below 2^101 stay exact in 128 bits

// Bit 3 of byte 2 becomes 3 + 8 * 1 = 11. A result below 1 names no bit and is turned away further
// on.
int64_t bit_number(const rt::Value& bit, int64_t byte) {
    return whole_or(bit, 0) + 8 * (byte - 1);
}

// isbit's byte number: 1 when not passed.
int64_t byte_or_first(const rt::Value& byte) {
    return omitted(byte) ? 1 : whole_or(byte, 1);
}

// The range is tested first because shifting a 128-bit value by a negative count, or by 128 and
// more, is undefined. A bit outside the range reads as clear.
bool magnitude_bit(Whole magnitude, int64_t bit) {
    return bit >= 1 && bit <= kWholeBits && ((magnitude >> (bit - 1)) & 1) != 0;
}

// nullopt when the bit lies beyond the end of the bytes.
std::optional<bool> byte_bit(std::string_view bytes, int64_t bit) {
    if (bit < 1 || (bit + 7) / 8 > int64_t(bytes.size())) return std::nullopt;
    // Bit 11 lies in byte (11 + 7) / 8 = 2, which is index 1, at place 10 % 8 + 1 = 3.
    return magnitude_bit((unsigned char)bytes[size_t((bit + 7) / 8 - 1)], (bit - 1) % 8 + 1);
}

// The bit of the value; nullopt when it lies beyond the end of a byte string,
// or the byte string cannot be read.
std::optional<bool> bit_of(const rt::Value& in, int64_t bit) {
    if (rt::is_byte_string(in)) {
        const auto bytes = rt::bytes_of(in);
        return bytes ? byte_bit(*bytes, bit) : std::nullopt;
    }
    const auto n = whole_number_of(in);
    // A value without a whole number gives false here and not nullopt, so isbitn answers 0 for it.
    return n && magnitude_bit(n->magnitude, bit);
}

}  // namespace

std::string BITSTROR(const rt::Value& tbitstr1, const rt::Value& tbitstr2) {
    const std::string a = is_text(tbitstr1) ? tbitstr1.as_text() : "";
    const std::string b = is_text(tbitstr2) ? tbitstr2.as_text() : "";
    std::string out(std::max(a.size(), b.size()), '0');
    // A character other than "1" counts as "0", and so does a position past the end of either
    // text: "01" and "1" give "11".
    for (size_t i = 0; i < out.size(); ++i)
        if ((i < a.size() && a[i] == '1') || (i < b.size() && b[i] == '1')) out[i] = '1';
    return out;
}

std::string num_bit(const rt::Value& bit_zahl, const rt::Value& byte_zahl) {
    int64_t bytes = omitted(byte_zahl) ? 1 : std::clamp<int64_t>(whole_or(byte_zahl, 0), 0, 16);
    const auto n = whole_number_of(bit_zahl);
    // A number that cannot be held ends here, while a value that is not numeric goes on as 0 and
    // gives zeros.
    if (bit_zahl.is_numeric() && !n) return {};
    const Whole magnitude = n && !n->negative ? n->magnitude : 0;
    while (bytes < 16 && magnitude > saturated_power(256, int(bytes)) - 1) ++bytes;
    // 300 exceeds 255 and so takes 2 bytes; its bits 3, 4, 6 and 9 give "0011010010000000", the
    // lowest bit first.
    std::string out(size_t(8 * bytes), '0');
    for (size_t k = 1; k <= out.size(); ++k)
        if (magnitude_bit(magnitude, int64_t(k))) out[k - 1] = '1';
    return out;
}

rt::Value bit_num(const rt::Value& bit_str) {
    if (!is_text(bit_str)) return rt::Value(0.0, 0);
    WholeReader reader;
    const std::string& bits = bit_str.as_text();
    // The reader takes the highest bit first, so the text is read from its end: "011" runs through
    // 1, 3 and 6.
    for (auto c = bits.rbegin(); c != bits.rend(); ++c) reader.push(2, *c == '1' ? 1 : 0);
    return reader.value();
}

bool isbit(const rt::Value& bit_in, const rt::Value& bit_st, const rt::Value& byte_st) {
    return bit_of(bit_in, bit_number(bit_st, byte_or_first(byte_st))).value_or(false);
}

rt::Value isbitn(const rt::Value& bit_in, const rt::Value& bit_st, const rt::Value& byte_st) {
    const auto bit = bit_of(bit_in, bit_number(bit_st, byte_or_first(byte_st)));
    if (!bit) return rt::Value(false);
    return rt::Value(*bit ? 1.0 : 0.0, 0);
}

// Both the byte string and the number branch return the value as it is when the bit already has
// the wanted state. The changes after that rely on it: the exclusive or would otherwise undo the
// bit, and the sum would carry into other bits.
rt::Value setbit(const rt::Value& txbit_in, const rt::Value& tnbit_st, const rt::Value& tnbset,
                 const rt::Value& tnbyte_st) {
    const int64_t byte = whole_or(tnbyte_st, 0);  // empty: no byte number
    const int64_t bit = bit_number(tnbit_st, byte == 0 ? 1 : byte);
    // Only a left-out argument means 1; one that gives no number becomes -1, which the next test
    // turns into no change.
    const auto wanted = omitted(tnbset) ? 1 : whole_or(tnbset, -1);
    if (bit < 1 || (wanted != 0 && wanted != 1)) return txbit_in;
    if (rt::is_byte_string(txbit_in)) {
        auto bytes = rt::bytes_of(txbit_in);
        if (!bytes || byte_bit(*bytes, bit).value_or(false) == (wanted == 1)) return txbit_in;
        const size_t index = size_t((bit + 7) / 8 - 1);
        if (index >= expr::kMaxTextLength) {  // beyond the longest text
            rt::raise(rt::Fault(rt::kErrInvalidArgument));
            return txbit_in;
        }
        // Reached only when a bit is to be set, since one past the end already counts as clear.
        if (index >= bytes->size()) bytes->resize(index + 1, '\0');
        (*bytes)[index] = char((unsigned char)(*bytes)[index] ^ (1u << ((bit - 1) % 8)));
        if (txbit_in.kind() == rt::Kind::Binary) return rt::Value(rt::Binary{std::move(*bytes)});
        return rt::byte_text(*bytes);
    }
    const auto n = whole_number_of(txbit_in);
    if (!n || magnitude_bit(n->magnitude, bit) == (wanted == 1)) return txbit_in;
    const int sign = wanted == 1 ? 1 : -1;
    // Whole numbers in this range are summed as 128-bit integers, because a double holds just 53
    // significant bits. Others go through double, which keeps a fraction: setting bit 2 of 5.5
    // gives 7.5.
    if (bit <= kExactBits && n->magnitude < (Whole(1) << kExactBits) &&
        std::trunc(txbit_in.as_number()) == txbit_in.as_number()) {
        const __int128 value = n->negative ? -__int128(n->magnitude) : __int128(n->magnitude);
        return number_value(value + sign * (__int128(1) << (bit - 1)));
    }
    return rt::Value(txbit_in.as_number() + sign * std::ldexp(1.0, int(bit - 1)),
                     txbit_in.decimals());
}

rt::Value b_x(const rt::Value& a, const rt::Value& b) {
    const auto magnitude = [](const rt::Value& v) {
        const auto n = whole_number_of(v);
        return n && !n->negative ? n->magnitude : Whole(0);
    };
    const Whole x = magnitude(a), y = magnitude(b);
    int bytes = 1;
    while (bytes < 16 && std::max(x, y) > saturated_power(256, bytes) - 1) ++bytes;
    // 256^16 does not fit in 128 bits, so at 16 bytes the saturated power itself serves as all
    // ones.
    const Whole all_ones = saturated_power(256, bytes) - (bytes < 16 ? 1 : 0);
    // The subtraction inverts the differing bits without a borrow: 5 and 3 differ in 6, and 255 -
    // 6 = 249.
    const Whole agreeing = all_ones - (x ^ y);
    // A value with the top bit set does not fit a signed 128-bit integer and goes out as a double.
    return agreeing >> 127 ? rt::Value(double(agreeing), 0) : number_value(__int128(agreeing));
}

}  // namespace proclib
