// The walk over the records that meet a condition, and their tally.
#include "platform/table/tally.h"

#include <algorithm>
#include <string>

#include "platform/table/field_codec.h"
#include "platform/table/locate.h"

namespace table {

bool holds_numbers(const Field& f) {
    return f.type == 'N' || f.type == 'F' || f.type == 'I' || f.type == 'B';
}

// The visit runs while the pointer is on the record, and the skip goes on from wherever the visit
// leaves it, so a visit must not move the pointer.
bool each_meeting(Table& t, const expr::Expression* condition, const std::function<void()>& visit,
                  Where where) {
    TableEnvironment env(Session::current());
    if (!t.go_top(where)) return false;
    while (!t.eof()) {
        const std::optional<bool> meets =
            condition ? condition_holds(*condition, env, where) : std::optional<bool>(true);
        // No value means the condition raised an error, which ends the walk; a plain false only
        // passes the record over.
        if (!meets) return false;
        if (*meets) visit();
        if (!t.skip(1, where)) return false;
    }
    return true;
}

std::optional<std::vector<uint32_t>> records_meeting(Table& t, const expr::Expression* condition,
                                                     Where where) {
    // A walk that fails gives no list at all, not the part gathered so far.
    std::vector<uint32_t> records;
    if (!each_meeting(
            t, condition, [&] { records.push_back(t.recno()); }, where))
        return std::nullopt;
    return records;
}

std::optional<Tally> tally(Table& t, std::string_view field, const expr::Expression* condition,
                           Where where) {
    const Field* f = t.find_field(field);
    if (!f || !holds_numbers(*f)) {
        rt::raise(rt::Fault(f ? rt::kErrDataTypeMismatch : rt::kErrVariableNotFound, {},
                            std::string(field)),
                  where);
        return std::nullopt;
    }
    // The position follows from the pointer, which find_field must give into this same field
    // array.
    const size_t index = size_t(f - t.header().fields.data());
    Tally r;
    const bool walked = each_meeting(
        t, condition,
        [&] {
            // Nulls are counted but leave highest alone: 3, null and 7 give count 3 and highest 7.
            // Starting from the first value, not 0, keeps -5 and -2 right at -2.
            ++r.count;
            const rt::Value v = t.field_at(index, where);
            if (!v.is_null())
                r.highest = std::max(r.highest.value_or(v.as_number()), v.as_number());
        },
        where);
    if (!walked) return std::nullopt;
    return r;
}

bool field_holds(const Table& t, std::string_view field, double value) {
    const Field* f = t.find_field(field);
    if (!f || !holds_numbers(*f)) return false;
    // The value is encoded into a scratch record, so the table's own record is untouched.
    std::string record = blank_record(t.header());
    // Digits are the same in every code page.
    return !failed(
        encode_field(t.header(), *f, rt::Value(value), record, rt::CodePage::application()));
}

}  // namespace table
