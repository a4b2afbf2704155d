// An index request for a tag of the structural index, for tests that build
// their tables' orders.
#pragma once

#include "platform/table/table.h"

namespace test_tables {

inline table::IndexRequest tag_on(const char* expression, const char* tag) {
    table::IndexRequest r;
    r.expression = expression;
    r.tag = tag;
    return r;
}

}  // namespace test_tables
