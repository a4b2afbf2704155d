// The read target: a table opened with its memo file and indexes and read in full.
#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/value.h"
#include "platform/table/table.h"
#include "tests/fuzz/targets/targets.h"

namespace fuzz {

namespace {

// Runs one step; an engine error ends only that step.
template <class F>
void step(F&& body) {
    rt::TryScope scope;
    try {
        body();
    } catch (const rt::RuntimeError&) {
    }
}

// Every record in the current order, forwards or backwards; with
// with_fields every field of each, memo fields included, and the record as
// an object.
void visit_records(table::Table& t, bool backwards, bool with_fields) {
    step([&] {
        if (backwards ? !t.go_bottom() : !t.go_top()) return;
        while (!t.eof() && !t.bof()) {
            if (with_fields) {
                for (size_t i = 0; i < t.header().fields.size(); ++i) step([&] { t.field_at(i); });
                step([&] { t.scatter(true); });
            }
            t.skip(backwards ? -1 : 1);
        }
    });
}

// Seeks a few keys of each kind: a key read from the table, an empty text and
// a number.
void seek_keys(table::Table& t, const rt::Value& first_value) {
    for (const rt::Value& key : {first_value, rt::Value(std::string()), rt::Value(0.0, 0)})
        step([&] { t.seek(key); });
}

}  // namespace

void read_in_full(const std::string& path, const std::string& idx) {
    table::Session& s = table::Session::current();
    s.close_all_tables();
    step([&] {
        const int area = s.use({path, "fuzzed", 0, true});
        table::Table* t = s.table(area);
        if (!t) return;
        if (!idx.empty()) step([&] { t->open_index(idx); });
        visit_records(*t, false, true);
        rt::Value first_value;
        step([&] {
            if (t->go_top() && !t->header().fields.empty()) first_value = t->field_at(0);
        });
        for (const table::TagInfo& tag : t->tags()) {
            for (bool descending : {false, true}) {
                step([&] { t->set_order(tag.name, descending); });
                visit_records(*t, false, false);
                visit_records(*t, true, false);
                seek_keys(*t, first_value);
            }
        }
        step([&] { t->set_order(""); });
        t->verify_indexes();
    });
    s.close_all_tables();
}

void table_read(const TableFiles& files) {
    const std::string path = write_table(files, work_folder());
    read_in_full(path, files.idx.empty() ? std::string() : work_folder() + "t.idx");
}

}  // namespace fuzz
