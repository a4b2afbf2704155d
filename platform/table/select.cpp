// The select: the source found or opened, its records read and tested under
// the conditions, the rows sorted by the order keys and written to the cursor.
#include "platform/table/select.h"

#include <algorithm>
#include <memory>

#include "platform/files/files.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/text_order.h"
#include "platform/table/names.h"
#include "platform/table/table_environment.h"

namespace table {

namespace {

using Row = std::vector<rt::Value>;

// The pointer past the last record, where the fields read blank.
void park_at_end(Table& t, Where where) {
    // The skip is taken only when go_bottom succeeded and did not already leave the pointer at the
    // end.
    if (t.go_bottom(where) && !t.eof()) t.skip(1, where);
}

rt::Fault column_not_found(const std::string& name) {
    return fault(err::kSqlColumnNotFound, name, "SQL: Column \"" + name + "\" is not found.");
}

// The source's area: the alias in use, else the table file opened in the
// lowest free area (its errors raised there); 0 when none.
int source_area(Session& session, const std::string& source, Where where) {
    if (int area = session.area_of(rt::trim_blanks(source))) return area;
    UseRequest request;
    request.path = files::default_extension(source, "dbf");
    // Asks use for the lowest free area. use does not make that area current, which is left to
    // SourceScope, and the select does not close the table afterwards.
    request.area = 0;
    return session.use(request, where);
}

// The field a name gives in the source, "alias.name" with its alias too.
Result<const Field*> source_field(const Table& t, const std::string& alias,
                                  const std::string& given) {
    std::string_view name = given;
    // For the alias CUST, "cust.city" looks up "city", while "ord.city" gives 1806 without a
    // search of the fields.
    if (size_t dot = name.find('.'); dot != std::string_view::npos) {
        if (!rt::same_name(name.substr(0, dot), alias)) return column_not_found(given);
        name = name.substr(dot + 1);
    }
    if (const Field* f = t.find_field(name)) return f;
    return column_not_found(given);
}

// What the records are read through: the source current, its pointer put
// back and the session's current area restored when the select ends.
class SourceScope {
public:
    // The end state is kept beside the record number because the position past the last record is
    // put back by park_at_end, not by go_to.
    SourceScope(Session& session, int area)
        : session_(session), previous_(session.current_area()), t_(*session.table(area)) {
        at_end_ = t_.eof();
        recno_ = t_.recno();
        session.select(area);
    }
    ~SourceScope() {
        // Runs on each way out, a returned fault included, and moves the source's pointer, so
        // nothing inside the scope may close the source's area.
        rt::close_on_the_way_out([&] {
            if (at_end_) {
                park_at_end(t_, Where::current());
            } else {
                t_.go_to(recno_);
            }
            session_.select(previous_);
        });
    }
    SourceScope(const SourceScope&) = delete;
    SourceScope& operator=(const SourceScope&) = delete;
    Table& table() { return t_; }

private:
    Session& session_;
    int previous_;
    Table& t_;
    bool at_end_;
    uint32_t recno_;
};

// A column or operand made ready for the records: the field it reads, or
// the expression.
struct Reader {
    // A Reader from reader_of or columns_of has exactly one of field, expression and bound set.
    // field belongs to the table and expression points into the query, so both must outlive the
    // Reader.
    const Field* field = nullptr;
    const expr::Expression* expression = nullptr;
    std::optional<rt::Value> bound;
    bool upper = false;

    Result<rt::Value> read(Table& t, expr::Environment& env, Where where) const {
        rt::Value v;
        if (bound) {
            v = *bound;
        } else if (field) {
            v = t.field(field->name, where);
        } else {
            auto r = expression->try_evaluate(env);
            if (auto* f = std::get_if<rt::Fault>(&r)) return *f;
            v = std::move(std::get<rt::Value>(r));
        }
        if (upper && v.is_text() && !v.is_null()) v = rt::Value(rt::upper(v.as_text()));
        return v;
    }
};

// Names are resolved here, before the first record is read, so a missing column faults even when
// the source has no records.
Result<Reader> reader_of(const Table& t, const std::string& alias, const Operand& o) {
    Reader r;
    r.upper = o.upper;
    if (auto* f = std::get_if<FieldRef>(&o.what)) {
        auto field = source_field(t, alias, f->name);
        if (auto* e = std::get_if<rt::Fault>(&field)) return *e;
        r.field = std::get<const Field*>(field);
    } else if (auto* v = std::get_if<rt::Value>(&o.what)) {
        r.bound = *v;
    } else {
        r.expression = &std::get<expr::Expression>(o.what);
    }
    return r;
}

// Either expression is set and both readers stay empty, or expression is null and the readers hold
// the two sides that op compares.
struct Test {
    Reader left, right;
    CompareOp op = CompareOp::Equal;
    const expr::Expression* expression = nullptr;
};

// Turns a three-way result into the operator's answer: c = -1 gives true for Less, LessEqual and
// NotEqual, and false for the other three.
bool holds(CompareOp op, int c) {
    switch (op) {
        case CompareOp::Equal:
            return c == 0;
        case CompareOp::NotEqual:
            return c != 0;
        case CompareOp::Less:
            return c < 0;
        case CompareOp::LessEqual:
            return c <= 0;
        case CompareOp::Greater:
            return c > 0;
        case CompareOp::GreaterEqual:
            return c >= 0;
    }
    return false;
}

Result<bool> passes(const Test& test, Table& t, expr::Environment& env, Where where) {
    if (test.expression) {
        auto r = test.expression->try_evaluate(env);
        if (auto* f = std::get_if<rt::Fault>(&r)) return *f;
        const rt::Value& v = std::get<rt::Value>(r);
        // The kind is tested before the null, so a null of kind Logical only fails the record,
        // while a null of another kind raises the mismatch.
        if (v.kind() != rt::Kind::Logical)
            return fault(err::kDataTypeMismatch, test.expression->text());
        return !v.is_null() && v.as_logical();
    }
    auto a = test.left.read(t, env, where);
    if (auto* f = std::get_if<rt::Fault>(&a)) return *f;
    auto b = test.right.read(t, env, where);
    if (auto* f = std::get_if<rt::Fault>(&b)) return *f;
    auto c = compare_shorter(std::get<rt::Value>(a), std::get<rt::Value>(b));
    if (auto* f = std::get_if<rt::Fault>(&c)) return *f;
    const auto& order = std::get<std::optional<int>>(c);
    // An empty order means that a side was null. No operator holds then, NotEqual included.
    return order && holds(test.op, *order);
}

// The cursor field that holds a computed column's values.
FieldSpec computed_spec(const std::string& name, const rt::Value& v) {
    switch (v.kind()) {
        case rt::Kind::Text:
            // The width is kept within 1 to 254: a text of no characters gives 1, one of 300 gives
            // 254.
            return {name, 'C', int(std::clamp<size_t>(rt::char_length(v.as_text()), 1, 254))};
        case rt::Kind::Logical:
            return {name, 'L'};
        case rt::Kind::Integer:
            return {name, 'I'};
        case rt::Kind::Currency:
            return {name, 'Y'};
        case rt::Kind::Date:
            return {name, 'D'};
        case rt::Kind::DateTime:
            return {name, 'T'};
        default:
            // Width 20 has room for 18 decimals at most: one digit, the point and 18 places make
            // 20.
            return {name, 'N', 20, std::clamp(v.decimals(), 0, 18)};
    }
}

FieldSpec field_spec(const Field& f) {
    return {f.name, f.type, f.width, f.decimals, f.nullable(), f.binary()};
}

// The three vectors run in parallel: index i is the same result column in each, and the cells of a
// Row follow the same order.
struct Columns {
    std::vector<Reader> readers;
    std::vector<std::string> names;
    std::vector<std::optional<FieldSpec>> specs;  // none yet for a computed column
};

Result<Columns> columns_of(const Table& t, const std::string& alias, const SelectQuery& q) {
    Columns c;
    if (q.columns.empty()) {
        for (const Field* f : t.fields()) {
            Reader r;
            r.field = f;
            c.readers.push_back(r);
            c.names.push_back(f->name);
            c.specs.push_back(field_spec(*f));
        }
        return c;
    }
    for (const SelectColumn& col : q.columns) {
        Reader r;
        if (col.expression) {
            r.expression = &*col.expression;
            c.names.push_back(upper_name(col.name));
            // The empty spec marks the column for settle_specs, which needs a value to choose the
            // type.
            c.specs.emplace_back();
        } else {
            auto field = source_field(t, alias, std::string(rt::trim_blanks(col.name)));
            if (auto* e = std::get_if<rt::Fault>(&field)) return *e;
            r.field = std::get<const Field*>(field);
            c.names.push_back(r.field->name);
            c.specs.push_back(field_spec(*r.field));
        }
        c.readers.push_back(r);
    }
    return c;
}

Result<std::vector<Test>> tests_of(const Table& t, const std::string& alias, const SelectQuery& q) {
    std::vector<Test> tests;
    for (const Condition& c : q.where) {
        Test test;
        if (auto* e = std::get_if<expr::Expression>(&c)) {
            test.expression = e;
        } else {
            const auto& cmp = std::get<Comparison>(c);
            auto l = reader_of(t, alias, cmp.left);
            if (auto* f = std::get_if<rt::Fault>(&l)) return *f;
            auto r = reader_of(t, alias, cmp.right);
            if (auto* f = std::get_if<rt::Fault>(&r)) return *f;
            test.left = std::get<Reader>(l);
            test.right = std::get<Reader>(r);
            test.op = cmp.op;
        }
        tests.push_back(test);
    }
    return tests;
}

struct SortKey {
    // Zero-based index into a Row, where an OrderKey number counts from 1.
    size_t column;
    bool descending;
};

// Looks only at the result's names, so a source field that was not selected cannot be sorted by.
Result<std::vector<SortKey>> sort_keys(const std::vector<std::string>& names,
                                       const std::vector<OrderKey>& order) {
    std::vector<SortKey> keys;
    for (const OrderKey& k : order) {
        // names.size() stands for not found, and a number out of range leaves it so. With three
        // columns, 3 gives index 2, while 0 and 4 end in 1808.
        size_t index = names.size();
        if (auto* n = std::get_if<int>(&k.column)) {
            if (*n >= 1 && size_t(*n) <= names.size()) index = size_t(*n - 1);
        } else {
            std::string_view name = rt::trim_blanks(std::get<std::string>(k.column));
            if (size_t dot = name.find('.'); dot != std::string_view::npos)
                name = name.substr(dot + 1);
            for (size_t i = 0; i < names.size(); ++i)
                if (rt::same_name(names[i], name)) index = i;
        }
        if (index == names.size())
            return fault(err::kSqlOrderInvalid, {}, "SQL: ORDER BY clause is invalid.");
        keys.push_back({index, k.descending});
    }
    return keys;
}

// Nulls first, texts by the machine order with blanks filling the shorter.
bool row_before(const Row& a, const Row& b, const std::vector<SortKey>& keys) {
    for (const SortKey& k : keys) {
        const rt::Value& x = a[k.column];
        const rt::Value& y = b[k.column];
        int c = 0;
        if (x.is_null() || y.is_null()) {
            // With x null and y not, c is 0 - 1 = -1 and the null row comes first; two nulls give
            // 0 and leave the choice to the next key. A descending key reverses this and puts
            // nulls last.
            c = int(y.is_null()) - int(x.is_null());
        } else {
            c = rt::compare(x, y, rt::TextCompare::Exact).value_or(0);
        }
        if (c != 0) return k.descending ? c > 0 : c < 0;
    }
    // Rows equal in each key must give false, since std::stable_sort needs a strict order.
    return false;
}

Result<std::vector<Row>> read_rows(SourceScope& scope, Session& session, Columns& columns,
                                   const std::vector<Test>& tests, Where where) {
    Table& t = scope.table();
    TableEnvironment env(session);
    std::vector<Row> rows;
    const bool hide_deleted = session.settings().deleted;
    // Counted once, so records appended while the expressions run are not visited.
    const uint32_t count = t.record_count();
    for (uint32_t n = 1; n <= count; ++n) {
        // A move that fails ends the reading but not the select: the rows gathered so far are the
        // result.
        if (!t.go_to(n, where)) return rows;
        if (hide_deleted && t.deleted()) continue;
        bool meets = true;
        for (const Test& test : tests) {
            auto r = passes(test, t, env, where);
            if (auto* f = std::get_if<rt::Fault>(&r)) return *f;
            // The first test that fails ends the work on this record, so later conditions are not
            // evaluated on it and cannot raise a fault.
            if (!std::get<bool>(r)) {
                meets = false;
                break;
            }
        }
        if (!meets) continue;
        Row row;
        for (const Reader& r : columns.readers) {
            auto v = r.read(t, env, where);
            if (auto* f = std::get_if<rt::Fault>(&v)) return *f;
            row.push_back(std::move(std::get<rt::Value>(v)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives each computed column its field from its first value; with no rows,
// from its value at the end of the source, where the fields read blank.
Result<Ok> settle_specs(SourceScope& scope, Session& session, Columns& columns,
                        const std::vector<Row>& rows, Where where) {
    TableEnvironment env(session);
    bool parked = false;
    for (size_t i = 0; i < columns.specs.size(); ++i) {
        if (columns.specs[i]) continue;
        rt::Value v;
        if (!rows.empty()) {
            // The rows are still in record order here, so front() is the first record that met the
            // conditions. After the sort it could be another one, and the type and width with it.
            v = rows.front()[i];
        } else {
            if (!parked) park_at_end(scope.table(), where);
            parked = true;
            auto r = columns.readers[i].read(scope.table(), env, where);
            if (auto* f = std::get_if<rt::Fault>(&r)) return *f;
            v = std::get<rt::Value>(r);
        }
        columns.specs[i] = computed_spec(columns.names[i], v);
    }
    // Each spec is set from here on, which select relies on when it dereferences them.
    return Ok{};
}

}  // namespace

Result<std::optional<int>> compare_shorter(const rt::Value& a, const rt::Value& b) {
    if (a.is_null() || b.is_null()) return std::optional<int>();
    if (a.is_text() && b.is_text()) {
        // "SMITH" against "SM" gives n = 2, so both are cut to "SM" and the result is 0: Equal
        // holds and NotEqual does not, whichever side is longer.
        const size_t n = std::min(rt::char_length(a.as_text()), rt::char_length(b.as_text()));
        return std::optional<int>(rt::compare_text(
            rt::substr(a.as_text(), 1, n), rt::substr(b.as_text(), 1, n), rt::TextCompare::Strict));
    }
    auto c = rt::compare(a, b, rt::TextCompare::Strict);
    if (!c) return fault(err::kOperandMismatch, {}, "Operator/operand type mismatch.");
    return c;
}

// Names, conditions and order keys are resolved first, then the rows are read into memory and
// sorted, and only then is the cursor created. A fault before that last step leaves an open table
// under the cursor's alias untouched.
int select(Session& session, const SelectQuery& query, Where where) {
    const int area = source_area(session, query.source, where);
    if (!area) return 0;
    const std::string alias = session.alias(area);
    return rt::guarded<int>(
               [&]() -> Result<int> {
                   Table& t = *session.table(area);
                   auto columns = columns_of(t, alias, query);
                   if (auto* e = std::get_if<rt::Fault>(&columns)) return *e;
                   Columns& cols = std::get<Columns>(columns);
                   auto tests = tests_of(t, alias, query);
                   if (auto* e = std::get_if<rt::Fault>(&tests)) return *e;
                   auto keys = sort_keys(cols.names, query.order);
                   if (auto* e = std::get_if<rt::Fault>(&keys)) return *e;

                   std::vector<Row> rows;
                   {
                       // The block must end before the cursor is created: when into_cursor is the
                       // source's own alias, create closes the source, and the scope's destructor
                       // still has to move its pointer.
                       SourceScope scope(session, area);
                       auto read = read_rows(scope, session, cols,
                                             std::get<std::vector<Test>>(tests), where);
                       if (auto* e = std::get_if<rt::Fault>(&read)) return *e;
                       rows = std::move(std::get<std::vector<Row>>(read));
                       if (auto r = settle_specs(scope, session, cols, rows, where); failed(r))
                           return std::get<rt::Fault>(r);
                   }
                   const auto& order = std::get<std::vector<SortKey>>(keys);
                   // A stable sort keeps record order among rows with equal keys, and for the
                   // whole result when there are no keys.
                   std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
                       return row_before(a, b, order);
                   });

                   std::vector<FieldSpec> specs;
                   for (auto& s : cols.specs) specs.push_back(*s);
                   int target = session.area_of(query.into_cursor);
                   // An open table of that alias gives up its area to the cursor; otherwise 0 lets
                   // create take the lowest free one. The code page mark is passed by value, so it
                   // is read from t before create closes anything.
                   const int cursor =
                       session.create("", query.into_cursor, specs, target ? target : 0,
                                      t.header().codepage_mark, where);
                   if (!cursor) return 0;
                   // t may be closed by now and must not be used below; rows and specs hold their
                   // own values.
                   Table& out = *session.table(cursor);
                   for (const Row& row : rows) {
                       // A failed append stops the filling, and the cursor keeps the rows written
                       // so far.
                       if (!out.append_blank(where)) break;
                       for (size_t i = 0; i < row.size(); ++i)
                           out.replace(specs[i].name, row[i], where);
                   }
                   out.go_top(where);
                   session.select(cursor);
                   return cursor;
               },
               where)
        .value_or(0);
}

}  // namespace table
