// What NewID and sqlNewId share: the counter key of a table and tag, the
// seed-free counter row, and the next key of a counter row.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/value.h"

namespace table {
class Session;
class Table;
}  // namespace table

namespace proclib {

// The alias and the tag, trimmed, in upper case, joined by ".".
std::string counter_key(const rt::Value& tcalias, const rt::Value& tcidtag);

// id_chr of a counter row without a seed.
inline const std::string kNoKey(10, '\0');

// The kind argument: empty (or 0) is 1.
int id_kind(const rt::Value& tnidart);

struct CounterRow {
    double id_int = 0;
    rt::Value id_chr;  // the last byte or digit key
    std::string id_time;
};

// The table open under the alias in the session, or nullptr.
table::Table* table_of(table::Session& session, const std::string& alias);
// A field of the current record; null when it cannot be read.
rt::Value field_or_null(table::Table& t, const std::string& name);
// The current row of a counter table; a table without id_time reads it empty.
CounterRow read_counter_row(table::Table& t);

struct NextKey {
    int kind = 1;
    bool from_lowest = false;  // tlindent
    size_t length = 0;         // kinds 3 to 7
    rt::Value minimum;
    bool zero_minimum_is_none = false;  // jNEXT_id reads a minimum of 0 as none
};

// The next key after the counter row's by kind (1: a number, else a text),
// passing over every candidate for which used gives true; nullopt when the
// key space is spent or used fails (nullopt from it).
using KeyUsed = std::function<std::optional<bool>(const rt::Value&)>;
std::optional<rt::Value> next_key(const NextKey& how, const CounterRow& row, const KeyUsed& used);

}  // namespace proclib
