// How the library's procedures read their arguments. An argument not passed
// is the untyped null; a null of any kind counts as no value of its kind.
#pragma once

#include <optional>

#include "platform/runtime/value.h"

namespace proclib {

inline bool not_passed(const rt::Value& v) {
    return v.kind() == rt::Kind::Null;
}
inline bool is_text(const rt::Value& v) {
    return v.is_text() && !v.is_null();
}
inline bool is_number(const rt::Value& v) {
    return v.is_numeric() && !v.is_null();
}
inline bool is_true(const rt::Value& v) {
    return v.kind() == rt::Kind::Logical && !v.is_null() && v.as_logical();
}

// The whole part (toward zero) of a finite number, held to +-10^15;
// nullopt for any other value.
std::optional<int64_t> whole_argument(const rt::Value& v);

}  // namespace proclib
