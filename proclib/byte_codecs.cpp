// Byte strings of both byte orders, written and read in 128-bit integers.
#include "proclib/byte_codecs.h"

#include <algorithm>

#include "platform/runtime/byte_string.h"
#include "proclib/arguments.h"
#include "proclib/problem_log.h"
#include "proclib/whole_number.h"

namespace proclib {

namespace {

// Lowest byte first; the empty text when the number does not fit the width.
rt::Value write_bytes(const rt::Value& number, const rt::Value& width_arg, bool big_endian,
                      const char* source) {
    const auto width_number = whole_number_of(width_arg);
    // A width that is missing, zero, negative or unreadable becomes 4. The cap of 256 comes before
    // the cast, since the magnitude may lie beyond an int.
    const int width = width_number && !width_number->negative && width_number->magnitude != 0
                          ? int(std::min<Whole>(width_number->magnitude, 256))
                          : 4;
    const auto n = whole_number_of(number);
    // Width 2 admits numbers up to 256^2 - 1 = 65535.
    if (!n || n->negative || n->magnitude > saturated_power(256, width) - 1) {
        logproblem("Eingabe kann nicht in angegebene Bytezahl übersetzt werden!", source);
        return rt::Value("");
    }
    std::string bytes(size_t(width), '\0');
    Whole rest = n->magnitude;
    // 258 in 4 bytes becomes 2, 1, 0, 0, and reversed 0, 0, 1, 2. The loop may stop once rest is 0
    // because the bytes start out as zeros.
    for (size_t i = 0; i < bytes.size() && rest != 0; ++i, rest >>= 8) bytes[i] = char(rest & 0xFF);
    if (big_endian) std::reverse(bytes.begin(), bytes.end());
    return rt::Value(rt::Binary{std::move(bytes)});
}

rt::Value read_bytes(const rt::Value& in, const rt::Value& is_signed, bool big_endian) {
    const auto bytes = rt::bytes_of(in);
    if (!bytes) return rt::Value(0.0, 0);
    WholeReader reader;
    // The reader takes the highest byte first, so little-endian bytes are read from the end: 2, 1
    // gives 1 * 256 + 2 = 258.
    if (big_endian)
        for (const unsigned char b : *bytes) reader.push(256, b);
    else
        for (auto b = bytes->rbegin(); b != bytes->rend(); ++b) reader.push(256, (unsigned char)*b);
    // Two bytes of 255 read as 65535 and, with the flag, as 65535 - 65536 = -1. A single byte of
    // 255 stays 255, as it is not above 32767.
    return reader.value(is_true(is_signed) && reader.above(32767) ? 65536 : 0);
}

}  // namespace

rt::Value dez2byte(const rt::Value& tninvalue, const rt::Value& tnbyte_no) {
    return write_bytes(tninvalue, tnbyte_no, false, "dez2byte");
}

rt::Value idez2byte(const rt::Value& tninvalue, const rt::Value& tnbyte_no) {
    return write_bytes(tninvalue, tnbyte_no, true, "idez2byte");
}

rt::Value byte2dez(const rt::Value& tcinstring, const rt::Value& tlsignet) {
    return read_bytes(tcinstring, tlsignet, false);
}

rt::Value ibyte2dez(const rt::Value& tninstring, const rt::Value& tlsignet) {
    return read_bytes(tninstring, tlsignet, true);
}

std::string Bin2Hex(const rt::Value& lcbin) {
    const auto bytes = rt::bytes_of(lcbin);
    if (!bytes) return {};
    std::string hex;
    hex.reserve(bytes->size() * 2);
    // The unsigned type keeps b >> 4 within 0 to 15; a negative half would get no digit from
    // Hex2Char. 175 splits into 10 and 15, giving "AF".
    for (const unsigned char b : *bytes)
        hex.append(Hex2Char(rt::Value(int(b >> 4)))).append(Hex2Char(rt::Value(int(b & 15))));
    return hex;
}

std::string Hex2Char(const rt::Value& lnhex) {
    const auto n = whole_number_of(lnhex);
    if (!n || n->negative || n->magnitude > 15) return {};
    return std::string(1, "0123456789ABCDEF"[int(n->magnitude)]);
}

}  // namespace proclib
