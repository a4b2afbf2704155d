// What a table shows of its records beyond the deleted setting: a filter
// expression over the record's fields, and a key range of an order.
#pragma once

#include <optional>
#include <string>

#include "platform/expr/expr.h"
#include "platform/runtime/value.h"

namespace table {

// The records of an order whose keys lie from low to high, each bound
// compared on its own length, as a seek without exact compares.
struct KeyRange {
    std::string tag;  // the order it belongs to; it holds while that tag is the order
    rt::Value low, high;
};

struct RecordView {
    std::optional<expr::Expression> filter;
    std::optional<KeyRange> range;
    std::string low_key, high_key;  // the range's bounds as key bytes of its tag
};

// Where a key stands against the range.
enum class InRange { Below, Within, Above };

inline InRange place_in_range(const std::string& key, const RecordView& view) {
    if (key.compare(0, view.low_key.size(), view.low_key) < 0) return InRange::Below;
    if (key.compare(0, view.high_key.size(), view.high_key) > 0) return InRange::Above;
    return InRange::Within;
}

}  // namespace table
