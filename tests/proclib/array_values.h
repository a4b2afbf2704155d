// Arrays for the procedure tests, built from their elements row by row.
#pragma once

#include <initializer_list>
#include <memory>

#include "platform/runtime/value.h"

namespace proclib_test {

// A one-dimensional array (cols 0) or rows x cols, filled in storage order.
inline rt::Value array_of(size_t rows, size_t cols, std::initializer_list<rt::Value> cells) {
    auto a = std::make_shared<rt::Array>(rows, cols);
    size_t i = 1;
    for (const rt::Value& v : cells) a->at(i++) = v;
    return rt::Value(a);
}

inline rt::Value list_of(std::initializer_list<rt::Value> cells) {
    return array_of(cells.size(), 0, cells);
}

}  // namespace proclib_test
