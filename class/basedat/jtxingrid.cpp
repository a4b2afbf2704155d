// The grid-cell text box: its settings, Init, the focus events, the
// type-ahead keys and the search.
#include "class/basedat/jtxingrid.h"

#include <optional>
#include <string>
#include <string_view>

#include "class/basedat/jgrid.h"
#include "class/basedat/text_box_helpers.h"
#include "platform/expr/expr.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/table/table_environment.h"
#include "platform/ui/double_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_source.h"
#include "proclib/system_services.h"

namespace basedat {

namespace {

constexpr double kFocusColor = 11599871;     // red 255, green 255, blue 176
constexpr double kDisabledColor = 12632256;  // red, green and blue 192
constexpr double kSecondsPerDay = 86400;
constexpr int kKeyDelete = 7;
constexpr int kKeyEnter = 13;
constexpr int kKeyBackspace = 127;
// Every numeric type (integer and double included), date and date-time.
constexpr std::string_view kDigitTypes = "NFIBDT";

// Decides which keys extend the search text. Code 127 is left out because it is the backspace,
// which on_key_press handles itself.
bool printable(int code) {
    return (code >= 32 && code <= 126) || code == 128 || (code >= 161 && code <= 255);
}

bool logical_property(const ui::Object& o, std::string_view name) {
    return o.has_property(name) && o.get_property(name).kind() == rt::Kind::Logical;
}

// The seconds since the last key; a key after midnight counts on from it.
double elapsed_since(double last) {
    double elapsed = rt::seconds() - last;
    // With the last key at 86390 and the clock now at 5, the difference is -86385, and adding a
    // day gives the true 15 seconds.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    return elapsed;
}

// Counts characters rather than bytes, so a character is never cut in half. An empty text comes
// back as it is, and a single character leaves an empty text.
std::string without_last_character(const std::string& text) {
    const size_t length = rt::char_length(text);
    return length == 0 ? text : std::string(rt::substr(text, 1, length - 1));
}

}  // namespace

jtxingrid::jtxingrid()
    : input_control(ControlTraits{.right_click = RightClickMenu::Own, .destroy_clears_hook = true},
                    InputTraits{.comparison = ChangeComparison::Exact}) {
    add_class("jtxingrid");
    // The box starts read-only, as typed keys serve the search and not the cell's value.
    declare(ui::Prop::ReadOnly, rt::Value(true));
    add_property(text_box::kSelectOnEntry.name(), rt::Value(true));
    add_property("Themes", rt::Value(false));
    add_property("ljtxingridactive", rt::Value(true));
    add_property("cordertag", rt::Value(""));
    add_property("cseektag", rt::Value(""));
    add_property("clocateexpression", rt::Value(""));
    add_property("csearchstring", rt::Value(""));
    add_property("nlastpress", rt::Value(0));
    add_property("nholdrecord", rt::Value(0));
    // In seconds. It becomes the double-click interval while the box has the focus, and so also
    // the longest pause between two keys of one search text.
    add_property("ninputspeed", rt::Value(1));
    add_property("noldinputspeed", rt::Value(0.5));
    add_property("lonlyheaderorder", rt::Value(true));
    add_property("lsetcolbackcolor", rt::Value(true));
    add_property("lcontainedingrid", rt::Value(false));
    add_property("lmarkall", rt::Value(false));
    add_property("lmarkfocus", rt::Value(false));
    add_property("nfocuscolor", rt::Value(kFocusColor));
    add_property("cobjmode", rt::Value(""));
    add_property("lcontinue", rt::Value(false));
    add_property("ndisablebackcolor", rt::Value(kDisabledColor));
    add_property("choldcaption", rt::Value(""));
    add_property("lsearchpreview", rt::Value(false));
    on_assign(ui::Prop::FontSize.name(), [this](const rt::Value& v) { fontsize_assign(v); });
    on_assign(ui::Prop::Height.name(), [this](const rt::Value& v) { height_assign(v); });
}

// The column's parent; nullptr outside a column.
ui::Object* jtxingrid::grid() const {
    ui::Object* column = parent();
    return column ? column->parent() : nullptr;
}

// Prepares what the focus and key events rely on: whether the box sits in a grid, which tag it
// searches by and whether the grid takes part in the search.
bool jtxingrid::on_init() {
    ui::Object* container = parent();
    // Normally this is the grid, two levels up; when the container has no parent, the container
    // itself is examined.
    ui::Object* examined = container && container->parent() ? container->parent() : container;
    if (examined) {
        // One class name in the chain that contains "grid", in upper or lower case, is enough, so
        // subclasses of a grid count as well.
        for (const std::string& name : examined->class_chain())
            if (rt::fold_case(name).find("grid") != std::string::npos)
                set_property("lcontainedingrid", rt::Value(true));
    }
    set_property("xoldvalue", value());
    set(ui::Prop::Margin, rt::Value(0));
    if (has_property(ui::Prop::BorderStyle.name()))
        set_property(ui::Prop::BorderStyle.name(), rt::Value(0));
    const std::string column_tag = container ? text_of(*container, "cordertag") : std::string();
    // The column's tag is only a fallback; a tag set on the box itself wins.
    if (text_of(*this, "cordertag").empty() && !column_tag.empty())
        set_property("cordertag", rt::Value(column_tag));
    ui::Object* g = grid();
    // One such box switches the search on for the whole grid. A grid without this logical property
    // stays as it is, and on_got_focus then leaves early.
    if (g && logical_property(*g, "ljtxingridseek"))
        g->set_property("ljtxingridseek", rt::Value(true));
    // A missing BackStyle counts as opaque. A transparent box shows what lies behind it and needs
    // no copy of the column's colour.
    const bool opaque = number_of(*this, "BackStyle").value_or(1) != 0;
    if (flag("lcontainedingrid") && flag("lsetcolbackcolor") && opaque && container &&
        container->has_property(ui::Prop::BackColor.name()))
        set_property(ui::Prop::BackColor.name(),
                     container->get_property(ui::Prop::BackColor.name()));
    return true;
}

// Order matters: the old value and the search column are settled first, then the double-click
// interval is exchanged. In a grid that takes no part in the search, only the base class's step
// runs.
void jtxingrid::on_got_focus() {
    input_control::on_got_focus();
    ui::Object* g = grid();
    if (!g || !logical_property(*g, "ljtxingridseek")) return;
    text_box::select_on_entry(*this);
    auto* framework_grid = dynamic_cast<jgrid*>(g);
    if (flag("lcontainedingrid") && framework_grid) framework_grid->columngotfocus();
    set_property("xoldvalue", value());
    if (flag("lmarkfocus")) set_property(ui::Prop::BackColor.name(), get_property("nfocuscolor"));
    take_search_column();
    if (framework_grid) framework_grid->sethcolor();
    // The interval in force is noted before it is overwritten, because it belongs to the whole
    // program and must be given back when the box loses the focus.
    set_property("noldinputspeed", rt::Value(ui::double_click_interval()));
    ui::set_double_click_interval(number_of(*this, "ninputspeed").value_or(1));
    // Tells on_destroy that the interval is still the box's own and has to be given back.
    interval_set_ = true;
}

// A text column with a tag or an expression becomes the search column; any
// other clears it, so that it never takes type-ahead keys.
void jtxingrid::take_search_column() {
    // Not tested for null, because on_got_focus, the only caller, has already left when there is
    // no grid.
    ui::Object* g = grid();
    // Having the ljtxingridseek property is not enough here; it must also be true. The value must
    // be text, since the typed keys are collected as text.
    const bool searches =
        flag("ljtxingridactive") && flag_of(*g, "ljtxingridseek") && value().is_text() &&
        !(text_of(*this, "clocateexpression").empty() && text_of(*this, "cordertag").empty());
    if (!searches) {
        g->set_property("osearchcol", rt::Value(rt::ObjectRef()));
        return;
    }
    ui::Object* column = parent();
    // Moving within the same column changes nothing, so the table's order is not set again on each
    // entry.
    if (object_in(g->get_property("osearchcol")).get() == column) return;
    g->set_property("osearchcol", rt::Value(column->shared_from_this()));
    const std::string tag = text_of(*this, "cordertag");
    // By default only the column header may change the order. With lonlyheaderorder off, entering
    // the column sorts the table by its tag.
    if (flag("lonlyheaderorder") || tag.empty()) return;
    if (table::Table* t = ui::table_in_use(g->text(ui::Prop::RecordSource))) t->set_order(tag);
}

void jtxingrid::on_lost_focus() {
    restore_interval();
}

// A box released while it holds the focus gives the interval back.
void jtxingrid::on_destroy() {
    if (interval_set_) restore_interval();
    input_control::on_destroy();
}

// Falls back to half a second when noldinputspeed holds no number. Clearing the flag keeps
// on_destroy from restoring a second time.
void jtxingrid::restore_interval() {
    ui::set_double_click_interval(number_of(*this, "noldinputspeed").value_or(0.5));
    interval_set_ = false;
}

// The box takes type-ahead keys only while osearchcol refers to its own column, which
// take_search_column arranges on entry.
bool jtxingrid::in_search_column() const {
    ui::Object* g = grid();
    return flag("ljtxingridactive") && g && g->has_property("osearchcol") &&
           object_in(g->get_property("osearchcol")).get() == parent();
}

// Collects the typed characters in csearchstring and searches again after each one. Outside the
// search column every key keeps its normal effect.
void jtxingrid::on_key_press(int nKeyCode, int) {
    if (!in_search_column()) return;
    ui::Object* g = grid();
    table::Table* t = ui::table_in_use(g->text(ui::Prop::RecordSource));
    // The record is noted before the search moves the pointer, so that keyseek can return to it; 0
    // means there is no table.
    set_property("nholdrecord", rt::Value(t ? double(t->recno()) : 0));
    const double elapsed = elapsed_since(number_of(*this, "nlastpress").value_or(0));
    // A longer pause starts a new search text. With an interval of 1 second, M and then E after
    // 0.4 seconds search for ME, but after 1.5 seconds for E alone.
    const bool stale = elapsed > ui::double_click_interval();
    const std::string search = text_of(*this, "csearchstring");
    if (printable(nKeyCode)) {
        no_default();
        // Kept in upper case, so the values that clocateexpression yields are compared with
        // upper-case text.
        const std::string typed = rt::upper(rt::chr(uint8_t(nKeyCode)));
        set_property("csearchstring", rt::Value(stale ? typed : search + typed));
        keyseek();
    } else if (nKeyCode == kKeyBackspace) {
        no_default();
        // With nothing to shorten, or after too long a pause, the backspace clears the text and
        // plays a sound; the record pointer stays where it is.
        if (search.empty() || stale) {
            set_property("csearchstring", rt::Value(""));
            proclib::jPlaysound(rt::Value("SystemHand"), rt::Value(0));
        } else {
            set_property("csearchstring", rt::Value(without_last_character(search)));
            keyseek();
        }
    } else if (nKeyCode == kKeyDelete) {
        // Swallowed without touching the search text.
        no_default();
    } else if (nKeyCode == kKeyEnter) {
        // Enter keeps its normal effect unless rundefaultproc reports true.
        if (rundefaultproc(g)) no_default();
    } else {
        text_box::warn_caps_lock(*this, kDigitTypes);
    }
    // Noted after every key handled here, not only printable ones, and after the search has run,
    // so that a slow search does not count as a pause in typing.
    set_property("nlastpress", rt::Value(rt::seconds()));
}

// Searches in one of two ways: record by record when clocateexpression is filled, otherwise
// through an index tag. Without a source or an open table it does nothing.
void jtxingrid::keyseek() {
    ui::Object* g = grid();
    const std::string alias = g ? g->text(ui::Prop::RecordSource) : std::string();
    table::Table* t = alias.empty() ? nullptr : ui::table_in_use(alias);
    if (!t) return;
    const std::string search = text_of(*this, "csearchstring");
    const std::string expression = text_of(*this, "clocateexpression");
    {
        // Selects the grid's work area for this block only, so that the expression's fields are
        // read from the grid's table.
        const ui::AreaSelection selected(alias);
        if (!expression.empty()) {
            set_property("lcontinue", rt::Value(true));
            const std::optional<expr::Expression> parsed = expr::Expression::parse(expression);
            table::TableEnvironment env(table::Session::current());
            const rt::Value wanted(search);
            // An expression that cannot be parsed counts as not found. One that fails on a record
            // gives locate an empty answer, which is distinct from a plain mismatch.
            const bool found = parsed && t->locate([&]() -> std::optional<bool> {
                std::optional<rt::Value> v = parsed->evaluate(env);
                if (!v) return std::nullopt;
                return rt::equals(*v, wanted).value_or(false);
            });
            const double hold = number_of(*this, "nholdrecord").value_or(0);
            // A failed search would otherwise leave the pointer away from the user's record. The
            // range test rejects 0, which stands for no record, and numbers beyond the table's
            // end.
            if (!found && hold > 0 && hold <= t->record_count()) t->go_to(uint32_t(hold));
        } else {
            set_property("lcontinue", rt::Value(false));
            // cseektag lets the search use another index than the one that sorts the column;
            // without it the sorting tag serves both.
            std::string tag = text_of(*this, "cseektag");
            if (tag.empty()) tag = text_of(*this, "cordertag");
            // The message appears only when the seek raises an error, such as for an unusable tag.
            // The seek's own result is not examined, and nholdrecord plays no part in this branch.
            if (rt::error_of([&] { t->seek_in(tag, rt::Value(rt::upper(search))); }))
                ui::message_box("Probleme bei Suche: " + search + "\rin Table: " + alias +
                                " Tag: " + tag);
        }
    }
    // Comes after the block, when the work area selection has ended, and runs after a failed
    // search too, so the grid shows the record the pointer now stands on.
    g->refresh();
}

// Shares rundefaultproc with the Enter key, so a double click and Enter start the same action;
// when it reports false, the normal double click goes on.
void jtxingrid::on_dbl_click() {
    if (rundefaultproc(grid())) no_default();
}

void jtxingrid::setobjmode() {
    text_box::apply_objmode(*this);
}

void jtxingrid::ShortcutMenu(ui::Popup& popup) {
    text_box::add_edit_bars(popup);
}

void jtxingrid::fontsize_assign(const rt::Value& vNewVal) {
    set_property(ui::Prop::FontSize.name(), vNewVal);
}

void jtxingrid::height_assign(const rt::Value& vNewVal) {
    set_property(ui::Prop::Height.name(), vNewVal);
}

}  // namespace basedat
