// Values compared by kind and content, and printed with their type letter,
// for the expectations of the procedure tests.
#pragma once

#include <ostream>

#include "platform/runtime/value.h"

namespace rt {

inline bool operator==(const Value& a, const Value& b) {
    if (a.type_letter() != b.type_letter() || a.is_null() != b.is_null()) return false;
    if (a.is_null()) return true;
    switch (a.kind()) {
        case Kind::Binary:
            return a.as_binary() == b.as_binary();
        case Kind::Integer:
            return a.as_integer() == b.as_integer();
        case Kind::Number:
        case Kind::Currency:
            return a.as_number() == b.as_number();
        default: {
            const auto c = compare(a, b, TextCompare::Strict);
            return c && *c == 0;
        }
    }
}

inline void PrintTo(const Value& v, std::ostream* os) {
    *os << v.type_letter() << ':';
    if (v.kind() == Kind::Binary) {
        for (const unsigned char b : v.as_text()) *os << ' ' << int(b);
        return;
    }
    if (v.kind() == Kind::Integer) {
        *os << v.as_integer();
        return;
    }
    *os << '"' << canonical_text(v) << '"';
}

}  // namespace rt
