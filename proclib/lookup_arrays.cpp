// One scan of the array table keeps the active rows and picks the arrays to
// build; the filter's name is compared as a value, never made part of a query.
#include "proclib/lookup_arrays.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "proclib/arguments.h"
#include "proclib/kept_area.h"
#include "proclib/type_checks.h"

namespace proclib {

namespace {

// All and Every take the same rows; they differ in that All looks at loadns, where a 2 asks for
// numeric values, while Every goes by the row's length alone.
enum class Selects { All, NsBasis, Prefix, Base, Mask, Every };

struct Filter {
    Selects kind = Selects::Every;
    std::string prefix{};  // Prefix: in upper case
    int64_t mask = 0;      // Mask
};

// Texts are compared in upper case and by their beginning, so "allowed" also counts as ALL. A lone
// "*" leaves an empty prefix, which fits every name. A filter that is neither a text nor a whole
// number falls back to -1 and so to Every.
Filter filter_of(const rt::Value& f) {
    if (is_text(f)) {
        const std::string upper = rt::upper(f.as_text());
        if (upper.starts_with("ALL")) return {Selects::All};
        if (upper.starts_with("NSBASIS")) return {Selects::NsBasis};
        if (upper.starts_with("*")) return {Selects::Prefix, upper.substr(1)};
        return {Selects::Base};
    }
    const int64_t n = whole_or(f, -1);
    return n > 0 ? Filter{Selects::Mask, {}, n} : Filter{Selects::Every};
}

// One item of an array as its row gives it.
struct Item {
    std::string text, value, further;
    double number = 0, order = 0;
    size_t length = 0;  // arrayvalln
    rt::Value extra{};
};

double number_of(table::Table& t, std::string_view field) {
    return number_or(t.field(field), 0);
}

// The load length a row gives under the filter, none when it is not taken.
std::optional<size_t> load_length(table::Table& t, const Filter& f, const std::string& name,
                                  size_t length) {
    // This comes before the tests for a blank name and no_load, which a prefix filter passes over.
    // has_fields relies on that when it does not ask for no_load under this filter.
    if (f.kind == Selects::Prefix)
        return rt::upper(name).starts_with(f.prefix) ? std::optional(length) : std::nullopt;
    const bool blank = name.substr(0, 4).find_first_not_of(' ') == std::string::npos;
    if (blank || is_true(t.field("no_load"))) return std::nullopt;
    // A load length of 0 is the sign for numeric values in built(), so a flag of 2 overrides the
    // row's own length. With needs_flag, a flag of 0 or less leaves the row out.
    auto by_flag = [&](std::string_view field, bool needs_flag) -> std::optional<size_t> {
        const double flag = number_of(t, field);
        if (needs_flag && !(flag > 0)) return std::nullopt;
        return flag == 2 ? 0 : length;
    };
    switch (f.kind) {
        case Selects::All:
            return by_flag("loadns", false);
        case Selects::NsBasis:
            return by_flag("loadns", true);
        case Selects::Base:
            return by_flag("load_base", true);
        case Selects::Mask:
            // One common bit is enough: mask 6 takes a load_ort of 4 but not one of 1.
            return (f.mask & whole_or(t.field("load_ort"), 0)) != 0 ? std::optional(length)
                                                                    : std::nullopt;
        default:
            return length;
    }
}

std::string right_trimmed(const std::string& s) {
    // For a text of blanks only the search gives npos, and npos + 1 wraps to 0, which yields the
    // empty text.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The table open under the name's alias, else opened in a free work area
// with its order; nullptr after a continued error.
table::Table* array_table(const std::string& name) {
    table::Session& session = table::Session::current();
    // A table that is already open keeps the order it has. built() sorts by arrayorder itself, so
    // the order only matters for items that tie.
    if (int area = session.area_of(files::stem(name))) return session.table(area);
    // Opening changes the current work area; this puts the caller's back on each way out. The
    // table itself stays open.
    KeptArea kept(false);
    table::UseRequest request;
    request.path = files::default_extension(name, "dbf");
    request.area = 0;
    const int area = session.use(request);
    if (!area) return nullptr;
    table::Table* t = session.table(area);
    t->set_order("arrays");
    return t;
}

// The fields the scan reads under the filter and the extra; the first one
// missing raises the engine's error for it, once, and nothing is loaded.
bool has_fields(table::Table& t, const Filter& f, int extra) {
    // The list must keep step with what MkArrays and load_length read. A field read there but not
    // named here would fail in the middle of the scan, perhaps once per row, instead of once
    // before it.
    std::vector<std::string_view> names = {"not_akt",   "arraynam",  "ArrayItems", "Carrayval",
                                           "kalerhval", "Narrayval", "arrayorder", "arrayvalln"};
    if (f.kind != Selects::Prefix) names.push_back("no_load");
    if (f.kind == Selects::All || f.kind == Selects::NsBasis) names.push_back("loadns");
    if (f.kind == Selects::Base) names.push_back("load_base");
    if (f.kind == Selects::Mask) names.push_back("load_ort");
    if (extra) names.push_back(extra == 1 ? "nzusatz" : "czusatz");
    for (std::string_view name : names) {
        if (t.find_field(name)) continue;
        t.field(name);
        return false;
    }
    return true;
}

rt::ArrayRef built(std::vector<Item>& items, size_t load_length, int extra) {
    // Items with the same arrayorder keep the sequence in which the scan met them. The items are
    // sorted in place and not moved out, because the same rows can be built a second time with
    // another load length.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    auto array = std::make_shared<rt::Array>(items.size(), extra ? 5 : 4);
    for (size_t r = 1; r <= items.size(); ++r) {
        const Item& item = items[r - 1];
        array->at(r, 1) = rt::Value(trimmed(item.text));
        // The load length only chooses between text and number for the whole array; each text is
        // cut to its own row's length. With load length 10, a row whose arrayvalln is 3 gives
        // three characters.
        array->at(r, 2) = load_length > 0
                              ? rt::Value(std::string(rt::substr(item.value, 1, item.length)))
                              : rt::Value(item.number);
        array->at(r, 3) = rt::Value(trimmed(item.further));
        array->at(r, 4) = rt::Value(item.order);
        if (extra == 1) array->at(r, 5) = item.extra;
        if (extra == 2) array->at(r, 5) = rt::Value(trimmed(text_or_empty(item.extra)));
    }
    return array;
}

void put(const rt::Value& target, const std::string& name, rt::ArrayRef array) {
    if (is_object(target)) {
        rt::Object& o = *target.as_object();
        // The array is shared into each value rather than moved, since it is needed again when the
        // property does not exist yet and has to be added.
        if (!o.set_property(name, rt::Value(array))) o.add_property(name, rt::Value(array));
        return;
    }
    // A variable the caller has not declared would end with this call.
    rt::VariableStore& vars = rt::variables();
    if (vars.exists(name)) vars.set(name, rt::Value(std::move(array)));
}

}  // namespace

void MkArrays(const rt::Value& totarget, const rt::Value& tnfilter, const rt::Value& tctable,
              const rt::Value& tnextra) {
    const std::string name =
        is_text(tctable) && !tctable.as_text().empty() ? tctable.as_text() : "taarrays";
    const Filter filter = filter_of(tnfilter);
    const int64_t extra_number = is_number(tnextra) ? whole_or(tnextra, 0) : 0;
    // Any other number counts as no extra, which leaves the arrays at four columns.
    const int extra = extra_number == 1 || extra_number == 2 ? int(extra_number) : 0;
    table::Table* t = array_table(name);
    if (!t || !has_fields(*t, filter, extra)) return;

    std::map<std::string, std::vector<Item>> arrays;  // by arraynam in upper case
    // Rows of one name can give different load lengths, and the name then stands here once for
    // each. The pairs come out in ascending order, so the longest is stored last and stays: with
    // lengths 0 and 10 the numeric array is replaced by the text one.
    std::set<std::pair<std::string, size_t>> chosen;  // name and load length
    // The table may be the caller's own, so its record is restored after the scan. If it stood at
    // the end, nothing needs doing, as the scan ends there too.
    const bool on_record = !t->eof();
    const uint32_t recno = t->recno();
    for (t->go_top(); !t->eof(); t->skip(1)) {
        if (!t->field("not_akt").is_empty()) continue;
        const std::string row_name = text_or_empty(t->field("arraynam"));
        // A negative arrayvalln is raised to 0 before the conversion to size_t, which would turn
        // -1 into a huge length.
        Item item{.text = text_or_empty(t->field("ArrayItems")),
                  .value = text_or_empty(t->field("Carrayval")),
                  .further = text_or_empty(t->field("kalerhval")),
                  .number = number_of(*t, "Narrayval"),
                  .order = number_of(*t, "arrayorder"),
                  .length = size_t(std::max<int64_t>(whole_or(t->field("arrayvalln"), 0), 0))};
        if (extra == 1) item.extra = t->field("nzusatz");
        if (extra == 2) item.extra = t->field("czusatz");
        // The filter only picks names. Every active row is collected below, so one row that passes
        // brings in all active rows of its array, even those that did not pass themselves.
        if (auto length = load_length(*t, filter, row_name, item.length))
            chosen.emplace(trimmed(rt::upper(row_name)), *length);
        arrays[right_trimmed(rt::upper(row_name))].push_back(std::move(item));
    }
    if (on_record) t->go_to(recno);

    const bool to_variables = is_text(totarget) && rt::upper(totarget.as_text()) == "M";
    // A target that is neither an object nor the text "M" receives nothing, though the table has
    // been opened and read by then.
    if (!to_variables && !is_object(totarget)) return;
    for (const auto& [array_name, length] : chosen) {
        auto rows = arrays.find(array_name);
        // A blank name can be chosen by a lone "*", but there is no property or variable to store
        // it under.
        if (array_name.empty() || rows == arrays.end()) continue;
        put(totarget, array_name, built(rows->second, length, extra));
    }
}

}  // namespace proclib
