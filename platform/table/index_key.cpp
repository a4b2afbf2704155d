// Index key encodings of each value type (layout in index_key.h).
#include "platform/table/index_key.h"

#include <bit>
#include <cstring>
#include <utility>

namespace table::index_key {

namespace {

// Builds keys whose plain byte order is the order of the values, so they can be compared without
// knowing their type. of_value checks a value's kind against the wanted key type and hands it to
// the matching encoder; numbers, dates and date-times all end in the ordered double. Multi-byte
// keys depend on the most significant byte coming first: 258 in 4 bytes becomes 00 00 01 02.
std::string big_endian(uint64_t v, int width) {
    std::string out(size_t(width), '\0');
    for (int i = width - 1; i >= 0; --i, v >>= 8) out[size_t(i)] = char(v & 0xFF);
    return out;
}

}  // namespace

std::string ordered_double(double v) {
    if (v == 0) v = 0;  // -0 keys as 0
    uint64_t bits = std::bit_cast<uint64_t>(v);
    // Negative doubles grow in bit pattern as they fall in value, so they are inverted whole: -1
    // starts with 40 0F, 0 with 80 00 and 1 with BF F0.
    bits = (bits & 0x8000000000000000ull) ? ~bits : bits ^ 0x8000000000000000ull;
    return big_endian(bits, 8);
}

// Reads from the first byte on, so the marker byte of a nullable key must be taken off before.
double from_ordered_double(std::string_view key) {
    uint64_t bits = 0;
    for (size_t i = 0; i < 8 && i < key.size(); ++i) bits = (bits << 8) | uint8_t(key[i]);
    bits = (bits & 0x8000000000000000ull) ? bits ^ 0x8000000000000000ull : ~bits;
    return std::bit_cast<double>(bits);
}

// Moves the signed range up so that it sorts as unsigned: -1 gives 7F FF FF FF, 0 gives 80 00 00
// 00.
std::string integer(int32_t v) {
    return big_endian(uint32_t(v) ^ 0x80000000u, 4);
}

std::string logical(bool v) {
    return v ? "T" : "F";
}

std::string date(rt::Date d) {
    return ordered_double(d.julian());
}

std::string datetime(const rt::DateTime& t) {
    // An empty date-time has no day to count from and takes the key of the number 0.
    if (t.is_empty()) return ordered_double(0);
    // Six in the morning is 21600 seconds, which adds 0.25 to the day number.
    return ordered_double(t.date().julian() + t.seconds_of_day() / 86400.0);
}

std::string character(std::string bytes, size_t len) {
    bytes.resize(len, ' ');
    return bytes;
}

std::string nullable(std::optional<std::string> key, size_t value_len) {
    // Null sorts before each value, because its first byte is 0 and theirs is 0x80. Both forms
    // have the same length only if key is value_len bytes long.
    if (!key) return std::string(value_len + 1, '\0');
    key->insert(key->begin(), char(0x80));
    return std::move(*key);
}

std::optional<KeyType> type_of(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Kind::Text:
        case rt::Kind::Binary:
            return KeyType::Character;
        case rt::Kind::Number:
        case rt::Kind::Currency:
        case rt::Kind::Date:
        case rt::Kind::DateTime:
            return KeyType::Numeric;
        case rt::Kind::Integer:
            return KeyType::Integer;
        case rt::Kind::Logical:
            return KeyType::Logical;
        default:
            return std::nullopt;
    }
}

size_t length_of(KeyType t, size_t text_bytes) {
    switch (t) {
        case KeyType::Character:
            return text_bytes;
        case KeyType::Numeric:
            return 8;
        case KeyType::Integer:
            return 4;
        case KeyType::Logical:
            return 1;
    }
    return 0;
}

std::optional<std::string> of_value(const rt::Value& v, KeyType t, size_t len,
                                    const rt::CodePage* page) {
    if (v.is_null()) return std::nullopt;
    std::optional<KeyType> own = type_of(v);
    // A kind that no index holds has no type here and so differs from t as well. A null value
    // gives the same nullopt; the marker byte is left to nullable.
    if (own != t) return std::nullopt;
    switch (v.kind()) {
        case rt::Kind::Text: {
            if (!page) return character(v.as_text(), len);
            rt::Encoded e = page->encode(v.as_text());
            if (!e.bytes) return std::nullopt;
            return character(std::move(*e.bytes), len);
        }
        case rt::Kind::Binary:
            return character(v.as_binary().bytes, len);
        case rt::Kind::Number:
        case rt::Kind::Currency:
            return ordered_double(v.as_number());
        case rt::Kind::Date:
            return date(v.as_date());
        case rt::Kind::DateTime:
            return datetime(v.as_datetime());
        case rt::Kind::Integer:
            return integer(int32_t(v.as_integer()));
        case rt::Kind::Logical:
            return logical(v.as_logical());
        default:
            return std::nullopt;
    }
}

}  // namespace table::index_key
