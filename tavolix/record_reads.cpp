// Record and field reads that give the engine's error number instead of
// raising it.
#include "tavolix/record_reads.h"

#include "platform/runtime/error.h"

namespace tavolix {

int scatter_error(table::Table& t, rt::ObjectRef* record) {
    rt::TryScope scope;
    try {
        rt::ObjectRef r = t.scatter(true);
        if (record) *record = std::move(r);
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

int field_error(table::Table& t, std::string_view name, rt::Value* value) {
    rt::TryScope scope;
    try {
        rt::Value v = t.field(name);
        if (value) *value = std::move(v);
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

std::vector<const table::Field*> memo_fields(const table::Table& t) {
    std::vector<const table::Field*> out;
    for (const table::Field* f : t.fields())
        if (f->type == 'M' || f->type == 'G' || f->type == 'W') out.push_back(f);
    return out;
}

}  // namespace tavolix
