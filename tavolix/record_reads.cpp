// Record and field reads that give the engine's error instead of raising it.
#include "tavolix/record_reads.h"

#include "platform/runtime/error.h"

namespace tavolix {

// Runs single reads of the current record inside rt::error_of, so that an error comes back as a
// value and a damaged record need not end a run; memo_fields picks the fields such a run must test
// one by one.
std::optional<rt::Error> scatter_error(table::Table& t, rt::ObjectRef* record) {
    return rt::error_of([&] {
        rt::ObjectRef r = t.scatter(true);
        if (record) *record = std::move(r);
    });
}

std::optional<rt::Error> copy_error(table::Table& t, table::RecordCopy& copy) {
    return rt::error_of([&] { t.read_copy(copy); });
}

std::optional<rt::Error> field_error(table::Table& t, std::string_view name, rt::Value* value) {
    return rt::error_of([&] {
        // Read into a local first, so a failed read leaves the caller's value as it was.
        rt::Value v = t.field(name);
        if (value) *value = std::move(v);
    });
}

std::vector<const table::Field*> memo_fields(const table::Table& t) {
    std::vector<const table::Field*> out;
    for (const table::Field* f : t.fields())
        if (f->type == 'M' || f->type == 'G' || f->type == 'W') out.push_back(f);
    return out;
}

}  // namespace tavolix
