// Index key encodings: the bytes a key of each type is stored as, so that the
// machine order of the bytes is the order of the values.
//
//   character         the table's code-page bytes, padded with blanks to the key length
//   N F B Y D T       an 8-byte ordered double: big-endian, the sign bit flipped for
//                     values >= 0 and every bit inverted for values < 0; a date is
//                     keyed as its day number, a date-time as day plus fraction of day
//   I                 4 bytes big-endian of value + 0x80000000
//   L                 'T' or 'F'
//   nullable column   one leading byte: 0x00 and zeros for null, 0x80 otherwise
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/codepage.h"
#include "platform/runtime/value.h"

namespace table {

enum class KeyType { Character, Numeric, Integer, Logical };

// The byte that trailing-count compression drops: blank for character keys,
// zero for the others.
inline char pad_byte(KeyType t) {
    return t == KeyType::Character ? ' ' : '\0';
}

namespace index_key {

std::string ordered_double(double v);
double from_ordered_double(std::string_view key);  // the first 8 bytes
std::string integer(int32_t v);
std::string logical(bool v);
std::string date(rt::Date d);
std::string datetime(const rt::DateTime& t);
// Cut or padded with blanks to len.
std::string character(std::string bytes, size_t len);
// The key of a nullable column: nullopt for null; key the value's own key.
std::string nullable(std::optional<std::string> key, size_t value_len);

// The key type a value of an expression gives; nullopt for kinds no index holds.
std::optional<KeyType> type_of(const rt::Value& v);
// Key length of a type; for character keys the length of the text's bytes.
size_t length_of(KeyType t, size_t text_bytes);

// The key of an expression's value, len bytes. Text is converted to the table's
// code page (nullptr: the bytes are taken as they are). Nullopt when the kind
// does not fit the type or the page cannot hold the text.
std::optional<std::string> of_value(const rt::Value& v, KeyType t, size_t len,
                                    const rt::CodePage* page);

}  // namespace index_key
}  // namespace table
