// A small in-memory environment for the expression tests: one table of
// records in work area 1 under an alias, variables, and one callable method.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/expr/environment.h"
#include "platform/runtime/case_blind.h"

namespace expr_test {

// Answers an evaluator's questions about fields, table state, variables and methods from plain
// public members. A test can therefore move recno or replace a variable between two evaluations,
// and the next one sees it. The size of deleted is the record count, and each field must hold a
// value for every record, since reads index by recno - 1. What is not found is reported as absent
// or empty, which leaves the choice of error to the caller.
struct FakeField {
    std::string name;  // upper case
    char type;
    std::vector<rt::Value> values;  // one per record
};

class FakeEnvironment : public expr::Environment {
public:
    std::string alias = "ORDERS";
    std::vector<FakeField> fields;
    std::vector<bool> deleted;
    // Counted from 1; a value outside the records puts the table at its end.
    int64_t recno = 1;
    bool found = false;
    std::map<std::string, rt::Value> vars;  // by folded name
    // Counts every call that reaches call_method, including those for methods it does not know.
    int method_calls = 0;

    // Folds the name just as variable() does, so lookup ignores case; a second call under the same
    // name replaces the value.
    void set_variable(std::string_view name, rt::Value v) {
        vars[rt::fold_case(name)] = std::move(v);
    }

    // An empty alias means the current area. The eof() check must come before the index, as recno
    // - 1 is only in range on a real record.
    std::optional<expr::FieldRead> field(std::string_view a, std::string_view name) const override {
        if (!a.empty() && !rt::same_name(a, alias)) return std::nullopt;
        if (eof()) return std::nullopt;
        for (const FakeField& f : fields)
            if (rt::same_name(f.name, name))
                return expr::FieldRead{f.values[static_cast<size_t>(recno - 1)], f.type};
        return std::nullopt;
    }

    // The one table answers as the current area, as number 1 or by its alias; another area, such
    // as 5, gives nothing.
    std::optional<expr::AreaState> area(const expr::AreaRef& which) const override {
        const bool ours = which.current() || which.number == 1 || rt::same_name(which.alias, alias);
        if (!ours) return std::nullopt;
        expr::AreaState s;
        s.number = 1;
        s.alias = alias;
        s.recno = recno;
        s.reccount = static_cast<int64_t>(deleted.size());
        s.eof = eof();
        s.bof = false;
        s.found = found;
        // Testing eof() first keeps the index inside deleted.
        s.deleted = !eof() && deleted[static_cast<size_t>(recno - 1)];
        return s;
    }

    // n counts from 1, so with five fields FIELD(9) gives an empty name.
    std::string field_name(const expr::AreaRef& which, int n) const override {
        if (!area(which) || n < 1 || static_cast<size_t>(n) > fields.size()) return {};
        return fields[static_cast<size_t>(n - 1)].name;
    }

    // Area 1 is taken by the table, so 2 is the lowest free one.
    int free_area(bool highest) const override { return highest ? 32767 : 2; }

    std::optional<rt::Value> variable(std::string_view name) const override {
        const auto it = vars.find(rt::fold_case(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    }

    // "total" adds its arguments; anything else is not there.
    expr::Outcome call_method(const rt::ObjectRef& o, std::string_view method,
                              std::vector<rt::Value>& args) override {
        ++method_calls;
        if (!rt::same_name(method, "total")) return Environment::call_method(o, method, args);
        double sum = 0;
        for (const rt::Value& a : args) sum += a.as_number();
        return rt::Value(sum, 0);
    }

private:
    // A recno below 1 counts as the end too, because area() reports bof as false throughout.
    bool eof() const { return recno < 1 || static_cast<size_t>(recno) > deleted.size(); }
};

// Two orders: ACME on 2024-01-15 (deleted) and Bolt on an empty date.
inline FakeEnvironment orders() {
    FakeEnvironment env;
    env.fields = {
        {"CUSTNAME", 'C', {rt::Value("Acme      "), rt::Value("Bolt      ")}},
        {"AMOUNT", 'N', {rt::Value(1234.5, 2), rt::Value(-7.25, 2)}},
        {"ODATE", 'D', {rt::Value(*rt::Date::from_ymd(2024, 1, 15)), rt::Value(rt::Date())}},
        {"ORDERNO", 'N', {rt::Value(17.0, 0), rt::Value(4.0, 0)}},
        {"NOTES", 'M', {rt::Value("first"), rt::Value("")}},
    };
    env.deleted = {true, false};
    return env;
}

}  // namespace expr_test
