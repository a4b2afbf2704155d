// A generated table with two memo fields in a temporary folder, and the damage
// the record runs look for: memo pointers past the end of the memo file and
// deletion marks, written straight into the table file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "platform/table/session.h"
#include "tests/tavolix/repair_test_support.h"

namespace tavolix_test {

inline std::string notes_of(uint32_t n, size_t size) {
    std::string text = "Notiz " + std::to_string(n);
    while (text.size() < size) text += char('a' + (text.size() + n) % 26);
    return text;
}
inline std::string remark_of(uint32_t n) {
    return "Bemerkung zu " + std::to_string(n);
}

// ID I, NAME C(30), NOTES M, REMARK M; record n holds n, "Kunde n",
// notes_of(n, notes_size) and remark_of(n). Made in a work area of its own,
// which is closed again.
inline void make_memo_table(const std::string& path, uint32_t count, size_t notes_size = 20) {
    rt::TryScope scope;
    table::Session& s = table::Session::current();
    const int area = s.create(path, "maker",
                              {{"ID", 'I'}, {"NAME", 'C', 30}, {"NOTES", 'M'}, {"REMARK", 'M'}}, 0);
    table::Table* t = s.table(area);
    rt::Object o;
    for (const char* name : {"ID", "NAME", "NOTES", "REMARK"}) o.add_property(name);
    for (uint32_t n = 1; n <= count; ++n) {
        o.set_property("ID", rt::Value(int(n)));
        o.set_property("NAME", rt::Value("Kunde " + std::to_string(n)));
        o.set_property("NOTES", rt::Value(notes_of(n, notes_size)));
        o.set_property("REMARK", rt::Value(remark_of(n)));
        t->insert_from(o);
    }
    s.close(area);
}

// Where record n, or one of its fields, lies in the table file.
inline int64_t record_offset(const std::string& path, uint32_t n, const std::string& field = {}) {
    auto opened = table::Table::open(path, table::OpenOptions{true, 0, true});
    const auto& t = *std::get<std::unique_ptr<table::Table>>(opened);
    const int64_t start =
        int64_t(t.header().header_length) + int64_t(n - 1) * t.header().record_length;
    return field.empty() ? start : start + t.find_field(field)->offset;
}

inline void patch(const std::string& path, int64_t offset, const std::string& bytes) {
    std::string all = files::read_all(path).value();
    all.replace(size_t(offset), bytes.size(), bytes);
    ASSERT_TRUE(files::write_all(path, all));
}

// Points the memo field of record n at a block far past the memo file's end.
inline void break_memo(const std::string& path, uint32_t n, const std::string& field) {
    patch(path, record_offset(path, n, field), le(900000, 4));
}

inline void mark_deleted(const std::string& path, uint32_t n) {
    patch(path, record_offset(path, n), "*");
}

}  // namespace tavolix_test
