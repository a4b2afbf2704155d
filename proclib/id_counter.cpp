// The counter key and the next key of a counter row, by kind.
#include "proclib/id_counter.h"

#include <algorithm>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/table.h"
#include "proclib/arguments.h"
#include "proclib/id_keys.h"

namespace proclib {

// Both parts are folded to one form, so " orders " with "id" and "ORDERS" with "ID " share the key
// "ORDERS.ID". An empty tag still leaves the dot.
std::string counter_key(const rt::Value& tcalias, const rt::Value& tcidtag) {
    return rt::upper(trimmed(text_or_empty(tcalias))) + "." +
           rt::upper(trimmed(text_or_empty(tcidtag)));
}

int id_kind(const rt::Value& tnidart) {
    // The clamp comes before the narrowing to int, so a huge argument cannot wrap round into a
    // valid kind: -5 becomes -1 and 250 becomes 99.
    const int64_t kind = whole_or(tnidart, 1);
    return kind == 0 ? 1 : int(std::clamp<int64_t>(kind, -1, 99));
}

table::Table* table_of(table::Session& session, const std::string& alias) {
    const int area = session.area_of(alias);
    return area != 0 ? session.table(area) : nullptr;
}

rt::Value field_or_null(table::Table& t, const std::string& name) {
    rt::Value v;
    rt::error_of([&] { v = t.field(name); });
    return v;
}

CounterRow read_counter_row(table::Table& t) {
    CounterRow row;
    row.id_int = number_or(field_or_null(t, "id_int"), 0);
    row.id_chr = field_or_null(t, "id_chr");
    // Without this field the text stays empty, and next_name then finds no name in it to pass
    // over.
    if (t.find_field("id_time")) row.id_time = text_or_empty(field_or_null(t, "id_time"));
    return row;
}

namespace {

std::optional<rt::Value> next_number(const NextKey& how, const CounterRow& row,
                                     const KeyUsed& used) {
    const bool has_minimum =
        is_number(how.minimum) && !(how.zero_minimum_is_none && how.minimum.as_number() == 0);
    // Without a minimum the numbers start at 2: a row with id_int 0 gives max(1, 2) = 2. A minimum
    // of 1 gives 1 for the same row.
    const double floor = has_minimum ? how.minimum.as_number() : 2;
    for (double v = std::max(how.from_lowest ? 1 : row.id_int + 1, floor);; ++v) {
        const std::optional<bool> taken = used(rt::Value(v));
        // No answer means the test failed, not that the key is free, so the search ends without a
        // key.
        if (!taken) return std::nullopt;
        if (!*taken) return rt::Value(v);
    }
}

std::optional<rt::Value> next_name(const CounterRow& row, const KeyUsed& used) {
    for (;;) {
        const std::string name = rt::unique_name();
        // Names already recorded in the row are dropped by a plain substring search, before the
        // costlier question to the caller.
        if (row.id_time.find(name) != std::string::npos) continue;
        const std::optional<bool> taken = used(rt::Value(name));
        if (!taken) return std::nullopt;
        if (!*taken) return rt::Value(name);
    }
}

std::optional<rt::Value> next_coded(const NextKey& how, const CounterRow& row,
                                    const KeyUsed& used) {
    IdKeys keys(how.kind, how.length);
    const double minimum = keys.value_of(how.minimum);
    const double start = how.from_lowest ? 1 : keys.value_of(row.id_chr) + 1;
    // settle has to come first: for the digit kinds it counts the tries by which next ends after
    // one round. With kind 3 and length 1, a row holding "+" (43) starts at 44, the comma, and
    // settles on 45, "-".
    for (std::optional<double> v = keys.settle(std::max(start, minimum)); v; v = keys.next(*v)) {
        const rt::Value key = keys.key_of(*v);
        const std::optional<bool> taken = used(key);
        if (!taken) return std::nullopt;
        if (!*taken) return key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<rt::Value> next_key(const NextKey& how, const CounterRow& row, const KeyUsed& used) {
    switch (how.kind) {
        case 1:
            return next_number(how, row, used);
        case 2:
            return next_name(row, used);
        // In IdKeys a kind other than 3 to 6 counts with the ten decimal digits.
        default:
            return next_coded(how, row, used);
    }
}

}  // namespace proclib
