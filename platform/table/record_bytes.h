// The bytes of a record buffer: the one reader of a field's bytes and the one
// writer of bytes into a record. Both check the bounds in 64 bits, so a field
// whose displacement or width lies outside the record is never reached.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table/dbf_header.h"

namespace table {

// The field's bytes; empty when the field does not lie wholly inside the record.
inline std::string_view field_bytes(const Field& f, std::string_view record) {
    if (uint64_t(f.offset) + f.width > record.size()) return {};
    return record.substr(f.offset, f.width);
}

// Copies bytes into the record from `at` on. Writes nothing and gives false
// when they would not lie wholly inside it.
inline bool put_bytes(std::string& record, uint64_t at, std::string_view bytes) {
    if (at > record.size() || bytes.size() > record.size() - at) return false;
    std::copy(bytes.begin(), bytes.end(), record.begin() + ptrdiff_t(at));
    return true;
}

// The same inside a field: the bytes, from `from` within the field, must lie
// inside the field's width as well.
inline bool put_field_bytes(std::string& record, const Field& f, std::string_view bytes,
                            size_t from = 0) {
    if (uint64_t(from) + bytes.size() > f.width) return false;
    return put_bytes(record, uint64_t(f.offset) + from, bytes);
}

}  // namespace table
