// Test helpers for the engine's raising calls: the error number a call
// raises inside a try scope, and small builders of values and field lists.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/runtime/error.h"
#include "platform/table/table.h"

namespace table_test {

// The number the call raised, 0 when it raised nothing; the error itself
// into raised when given.
inline int error_of(const std::function<void()>& call, rt::Error* raised = nullptr) {
    const std::optional<rt::Error> e = rt::error_of(call);
    if (e && raised) *raised = *e;
    return e ? e->number : 0;
}

inline rt::Date ymd(int y, int m, int d) {
    return *rt::Date::from_ymd(y, m, d);
}

}  // namespace table_test
