// Walks over the records that meet a condition of the application language,
// and the count and the highest value of a numeric field among them.
//
// The walk goes from the top in the current order under the deleted setting
// and the filter, and leaves the pointer at the end. The condition is
// evaluated in the current data session for each record (fields without an
// alias are the current work area's); none means every record. A condition
// whose value is not logical raises 107, a null counts as false.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/table/table_file.h"

namespace table {

// Whether the field holds numbers (currency counts apart).
bool holds_numbers(const Field& f);

// Calls visit on each record that meets the condition; false when a move or
// the condition raised an error (and it was continued).
bool each_meeting(Table& t, const expr::Expression* condition, const std::function<void()>& visit,
                  Where where = Where::current());

// The record numbers of the records that meet it, in the order walked.
std::optional<std::vector<uint32_t>> records_meeting(Table& t, const expr::Expression* condition,
                                                     Where where = Where::current());

struct Tally {
    uint32_t count = 0;
    std::optional<double> highest;  // none when no record meets the condition
};

// The count and the highest value (nulls left out) in one pass; 12 for a field the
// table lacks, 9 for one that is not numeric.
std::optional<Tally> tally(Table& t, std::string_view field, const expr::Expression* condition,
                           Where where = Where::current());

// Whether the numeric field can hold the value (a wider number gives 39 when
// written); false for a field the table lacks or that is not numeric.
bool field_holds(const Table& t, std::string_view field, double value);

}  // namespace table
