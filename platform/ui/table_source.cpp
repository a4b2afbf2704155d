// Table lookups, record walks and column texts for the controls.
#include "platform/ui/table_source.h"

#include "platform/runtime/blanks.h"
#include "platform/runtime/case_blind.h"
#include "platform/table/table_environment.h"
#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

bool is_memo(char type) {
    return type == 'M' || type == 'G' || type == 'W';
}

std::string cut_trailing_blanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

table::Table* table_in_use(std::string_view alias) {
    table::Session& s = table::Session::current();
    alias = rt::trim_blanks(alias);
    if (alias.empty()) return s.table();
    int area = s.area_of(alias);
    // Area 0 means that no work area has this alias.
    return area ? s.table(area) : nullptr;
}

std::optional<FieldSource> field_source(std::string_view source) {
    source = rt::trim_blanks(source);
    size_t dot = source.find('.');
    table::Table* t = nullptr;
    std::string_view name = source;
    if (dot == std::string_view::npos) {
        t = table_in_use("");
    } else {
        std::string_view alias = source.substr(0, dot);
        // An empty alias and the prefix "m" name no table, so ".name" and "m.name" give nullopt
        // even when the current table has a field called name.
        if (alias.empty() || rt::same_name(alias, "m")) return std::nullopt;
        t = table_in_use(alias);
        name = source.substr(dot + 1);
    }
    if (!t || !t->find_field(name)) return std::nullopt;
    return FieldSource{t, std::string(name)};
}

PointerPlace place_of(const table::Table& t) {
    return {t.eof() ? 0 : t.recno()};
}

void put_back(table::Table& t, PointerPlace place) {
    if (place.recno != 0) {
        t.go_to(place.recno);
        return;
    }
    // The last record is reached first and then passed by one step. On an empty table go_bottom()
    // may already leave the pointer at the end, so the skip is made only when it is not.
    t.go_bottom();
    if (!t.eof()) t.skip(1);
}

// With records 5, 9 and 12 shown and the pointer on 9, the result is 1. It is also -1 when the
// saved record is not among those walked. The step to the next record starts from the pointer, so
// visit must leave it where it found it.
int visit_records(table::Table& t, const std::function<void()>& visit) {
    const PointerPlace saved = place_of(t);
    int current = -1;
    int position = 0;
    t.go_top();
    while (!t.eof()) {
        if (t.recno() == saved.recno) current = position;
        visit();
        ++position;
        if (!t.skip(1)) break;  // an error continued: the records so far
    }
    put_back(t, saved);
    return current;
}

// An empty or unknown alias leaves the current area selected. The area is saved before the change,
// and the destructor selects it in whatever session is current then, so the session must not
// change in between.
AreaSelection::AreaSelection(std::string_view alias)
    : saved_(table::Session::current().current_area()) {
    table::Session& s = table::Session::current();
    if (int area = rt::trim_blanks(alias).empty() ? 0 : s.area_of(rt::trim_blanks(alias));
        area != 0)
        s.select(area);
}

AreaSelection::~AreaSelection() {
    table::Session::current().select(saved_);
}

std::string cell_text(table::Table& t, const table::Field& f) {
    if (is_memo(f.type)) return "Memo";
    return cut_trailing_blanks(std_text(display_text(t.field(f.name))));
}

// A field wins over an expression. Only the table's own alias is cut off before the field lookup,
// while the parser gets the whole source. If neither works, both members stay empty and read()
// gives an empty text. The table must outlive the reader, which keeps pointers to it and its
// field.
ColumnReader::ColumnReader(table::Table& t, std::string_view alias, std::string_view source)
    : table_(&t) {
    source = rt::trim_blanks(source);
    std::string_view name = source;
    if (size_t dot = source.find('.');
        dot != std::string_view::npos && rt::same_name(source.substr(0, dot), alias))
        name = source.substr(dot + 1);
    field_ = t.find_field(name);
    if (field_) return;
    auto parsed = expr::Expression::try_parse(source);
    if (auto* e = std::get_if<expr::Expression>(&parsed)) expression_ = std::move(*e);
}

std::string ColumnReader::read() const {
    if (field_) return cell_text(*table_, *field_);
    if (!expression_) return {};
    // The expression does not see table_; the caller has to select its area for names without an
    // alias.
    table::TableEnvironment env(table::Session::current());
    auto v = expression_->try_evaluate(env);
    if (auto* value = std::get_if<rt::Value>(&v))
        return cut_trailing_blanks(std_text(display_text(*value)));
    return {};
}

}  // namespace ui
