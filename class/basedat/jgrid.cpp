// The grid base class: its settings, Init, refresh, font menu, the
// current-row marking and the default action of its cells.
#include "class/basedat/jgrid.h"

#include <memory>
#include <variant>

#include "class/basedat/error_command.h"
#include "class/basedat/jform.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/error.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/form.h"
#include "platform/ui/main_window.h"
#include "platform/ui/row_rule.h"
#include "platform/ui/table_source.h"

namespace basedat {

namespace {

// Sets up the grid's properties, prepares its headers during Init and colours the current row
// through rules evaluated per row. Two properties carry the marking between the event methods:
// nCurrentRecno is the record to colour, 0 for none, and lLeavingGrid tells whether the last full
// Valid let the focus go. A row or column change clears the number, a cell's GotFocus sets it
// again, and the focused column gives up its rules until LostFocus puts them back. The font menu
// only stores a size difference and leaves the resizing to the form's resizer.
constexpr double kHeaderColour = 14215660;  // red 236, green 233, blue 216

// A column that draws its control in every row.
bool draws_every_row(const ui::Object& column) {
    // Only a logical false in Sparse counts; with a value of another kind the column gets no
    // marking rules.
    const rt::Value sparse = column.get_property("Sparse");
    return sparse.kind() == rt::Kind::Logical && !sparse.as_logical();
}

// The base kind check makes the downcast valid; a member that does not lie directly in a column
// gives nullptr.
ui::Column* column_of(ui::Object& member) {
    ui::Object* p = member.parent();
    return p && p->base_kind() == ui::BaseKind::Column ? static_cast<ui::Column*>(p) : nullptr;
}

// The row colour rule of the marking: the grid's highlight colour on the
// record nCurrentRecno names, the column's own colour on every other row.
rt::Value marking_rule(jgrid& grid, ui::Column& column, ui::PropName highlight,
                       std::string_view own) {
    // The column is given this rule as a property, so strong pointers captured here could keep
    // grid and column alive through themselves.
    std::weak_ptr<rt::Object> grid_alive = grid.weak_from_this();
    std::weak_ptr<rt::Object> column_alive = column.weak_from_this();
    // own is copied into a string because the rule runs later, when the text behind the view may
    // be gone.
    return ui::RowRule::make([grid_alive, column_alive, highlight, own = std::string(own)] {
        auto g = std::static_pointer_cast<jgrid>(grid_alive.lock());
        auto c = column_alive.lock();
        if (!g || !c) return rt::Value();
        const double marked = number_of(*g, "nCurrentRecno").value_or(0);
        // 0 has to be excluded first: current_record returns 0 without a table, and 0 == 0 would
        // then colour the rows.
        if (marked != 0 && g->current_record() == marked) return g->get(highlight);
        return c->get_property(own);
    });
}

}  // namespace

table::Table* jgrid::record_source() const {
    const std::string alias = text(ui::Prop::RecordSource);
    return alias.empty() ? nullptr : ui::table_in_use(alias);
}

double jgrid::current_record() const {
    table::Table* t = record_source();
    return t ? double(t->recno()) : 0;
}

jgrid::jgrid()
    : control<ui::Grid>(
          ControlTraits{.right_click = RightClickMenu::Own, .destroy_clears_hook = true}) {
    add_class("jgrid");
    declare(ui::Prop::MemberClass, rt::Value("gCOLUMN"));
    declare_code({"When", "Valid", "BeforeRowColChange", "Refresh", "Init", "Destroy"});
    // Starts as a null reference, so sethcolor gives no column the search colour until one is
    // assigned.
    add_property("osearchcol", rt::Value(rt::ObjectRef()));
    add_property("lheaderindex", rt::Value(false));
    add_property("ljtxingridseek", rt::Value(false));
    add_property("nheaderbcolor", rt::Value(kHeaderColour));
    add_property("nheaderindexcol", rt::Value(kHeaderColour));
    add_property("cindextag", rt::Value(""));
    add_property("nactrecno", rt::Value(0));
    add_property("lfontresize", rt::Value(false));
    add_property("nmanfontdiff", rt::Value(0));
    add_property("lallowcellselection", rt::Value(true));
    add_property("lworkaroundsparse", rt::Value(false));
    add_property("cdefaultproc", rt::Value(""));
    add_property("nlastrec", rt::Value(0));
    // Carried for the forms; the class's own methods do not read them.
    add_property("nrecno", rt::Value(0));
    add_property("nbackcolor", rt::Value(kHeaderColour));
    add_property("ndisablebackcolor", rt::Value(kHeaderColour));
    // 12910591 is 255 + 255 * 256 + 196 * 65536, the same colour that cselectedbackcolor spells
    // out as text; change both together.
    add_property("nselectedbackcolor", rt::Value(12910591));
    add_property("cselectedbackcolor", rt::Value("255,255,196"));
    add_property("nmanfontset", rt::Value(false));
    add_property("builder", rt::Value("jgridbuilder"));
    set(ui::Prop::Highlight, rt::Value(false));
    set(ui::Prop::HighlightRowLineWidth, rt::Value(3));
    set(ui::Prop::RowHeight, rt::Value(18.0));
    set(ui::Prop::SplitBar, rt::Value(false));
    set(ui::Prop::Optimize, rt::Value(true));
}

bool jgrid::on_init() {
    // A false on either side wins: if the toolkit property is true it takes lallowcellselection,
    // and if it is already false lallowcellselection becomes false too.
    if (has_property("AllowCellSelection")) {
        if (get_property("AllowCellSelection").as_logical())
            set_property("AllowCellSelection", get_property("lallowcellselection"));
        else
            set_property("lallowcellselection", rt::Value(false));
    }
    if (!control<ui::Grid>::on_init()) return false;
    if (flag_of(*this, "lheaderindex")) bold_headers();
    // The resting colours must be noted before the refresh below, because on_refresh leads through
    // custinit to sethcolor, which reads them. The test for columns protects the front() call
    // inside.
    if (!columns().empty()) rest_header_colours();
    if (flag_of(*this, "lworkaroundsparse")) mark_current_rows();
    refresh();
    return true;
}

void jgrid::bold_headers() {
    for (ui::Column* column : columns()) {
        ui::Header* header = column->header();
        ui::Object* control = column->current_control();
        if (!header || !control || !control->has_property("cordertag")) continue;
        const rt::Value tag = control->get_property("cordertag");
        // The tag decides both ways: an empty one takes the bold off, while a value that is not
        // text leaves the font alone.
        if (tag.is_text()) header->set(ui::Prop::FontBold, rt::Value(!tag.is_empty()));
    }
}

void jgrid::rest_header_colours() {
    const double own = number(ui::Prop::BackColor);
    auto resting = [&](const ui::Header& header) {
        // A BackColor of 0 counts as not set and gives way to the grid's own BackColor, so a black
        // header cannot be kept as a resting colour.
        const double colour = number_of(header, "BackColor").value_or(0);
        return colour == 0 ? own : colour;
    };
    ui::Header* first = columns().front()->header();
    set_property("nheaderbcolor", rt::Value(first ? resting(*first) : own));
    // Each header remembers its own colour, which lets sethcolor restore it once the column is no
    // longer the search column.
    for (ui::Column* column : columns())
        if (ui::Header* header = column->header())
            put(*header, "nBackcolororg", rt::Value(resting(*header)));
}

void jgrid::mark_current_rows() {
    put(*this, "nCurrentRecno", rt::Value(current_record()));
    put(*this, "lLeavingGrid", rt::Value(false));
    for (ui::Column* column : columns()) {
        if (draws_every_row(*column)) {
            column->set(ui::Prop::DynamicBackColor,
                        marking_rule(*this, *column, ui::Prop::HighlightBackColor, "BackColor"));
            column->set(ui::Prop::DynamicForeColor,
                        marking_rule(*this, *column, ui::Prop::HighlightForeColor, "ForeColor"));
            // The rules are kept a second time on the column because GotFocus empties the dynamic
            // colours; LostFocus restores them from these copies.
            put(*column, "oDynamicBackColor", column->get(ui::Prop::DynamicBackColor));
            put(*column, "oDynamicForeColor", column->get(ui::Prop::DynamicForeColor));
        }
        for (const auto& member : column->objects()) {
            if (!member->focusable()) continue;
            ui::Object* m = member.get();
            // The handlers hold raw pointers to the grid and the member, so they must not outlive
            // either; on_destroy unbinds them.
            ui::bind_event(*m, "GotFocus", *this, [this, m] { commoncolumncontrolgotfocus(*m); });
            ui::bind_event(*m, "LostFocus", *this, [this, m] { commoncolumncontrollostfocus(*m); });
        }
    }
}

void jgrid::commoncolumncontrolgotfocus(ui::Object& member) {
    put(*this, "nCurrentRecno", rt::Value(current_record()));
    ui::Column* column = column_of(member);
    if (column && draws_every_row(*column)) {
        // The focused column shows the toolkit's own current-cell look.
        column->set(ui::Prop::DynamicBackColor, rt::Value(""));
        column->set(ui::Prop::DynamicForeColor, rt::Value(""));
    }
    refresh_looks();
}

void jgrid::commoncolumncontrollostfocus(ui::Object& member) {
    ui::Column* column = column_of(member);
    if (!column || !draws_every_row(*column)) return;
    column->set(ui::Prop::DynamicBackColor, column->get_property("oDynamicBackColor"));
    column->set(ui::Prop::DynamicForeColor, column->get_property("oDynamicForeColor"));
}

void jgrid::on_before_row_col_change(int nColIndex) {
    // The returned error is dropped, so a failure in the base handler does not stop the marking
    // from being updated.
    rt::error_of([&] { control<ui::Grid>::on_before_row_col_change(nColIndex); });
    // Moving from record 5 to 7 inside the grid sets 0 here, so no row is coloured until GotFocus
    // stores 7. When the focus leaves the grid the number stays, and the row remains marked.
    if (!flag_of(*this, "lLeavingGrid")) put(*this, "nCurrentRecno", rt::Value(0));
    refresh_looks();
}

rt::Value jgrid::on_valid() {
    ui::Form* active = ui::main_window().active_form();
    // While another form is active the grid accepts at once, without the base check and without
    // touching lLeavingGrid.
    if (active && active != form()) return rt::Value(true);
    if (!flag_of(*this, "lworkaroundsparse")) return rt::Value(true);
    const bool passed = protocol::passes(control<ui::Grid>::on_valid());
    // A refused Valid stores false, so the next row change still clears the marked record.
    put(*this, "lLeavingGrid", rt::Value(passed));
    return rt::Value(passed);
}

bool jgrid::on_when() {
    table::Table* t = record_source();
    set_property("cindextag", rt::Value(t ? t->order() : std::string()));
    if (flag_of(*this, "lworkaroundsparse")) put(*this, "lLeavingGrid", rt::Value(false));
    return control<ui::Grid>::on_when();
}

void jgrid::on_destroy() {
    control<ui::Grid>::on_destroy();
    if (flag_of(*this, "lworkaroundsparse"))
        for (ui::Column* column : columns())
            for (const auto& member : column->objects()) ui::unbind_events(*member);
}

void jgrid::on_refresh() {
    control<ui::Grid>::on_refresh();
    if (record_source()) custinit();
}

void jgrid::custinit() {
    set_property("nactrecno", rt::Value(current_record()));
    sethcolor();
}

void jgrid::ShortcutMenu(ui::Popup& popup) {
    if (!flag_of(*this, "lfontresize")) return;
    const double size = number(ui::Prop::FontSize);
    popup.add_bar(
        "\\<Schriftgröße + 1", [this] { setgridfont(1); }, size < 16);
    popup.add_bar(
        "\\<Schriftgröße + 2", [this] { setgridfont(2); }, size < 16);
    // The lower bounds differ because the steps do: at size 9 the step of 1 is offered and the
    // step of 2 is not, which keeps whole sizes from being asked below 8.
    popup.add_bar(
        "\\<Schriftgröße - 1", [this] { setgridfont(-1); }, size > 8);
    popup.add_bar(
        "\\<Schriftgröße - 2", [this] { setgridfont(-2); }, size > 9);
    popup.add_bar("\\-");
    popup.add_bar("\\<Standard Wiederherstellen", [this] { setgridfont(0); });
}

void jgrid::setgridfont(int tnfontsize) {
    const double diff = number_of(*this, "nmanfontdiff").value_or(0);
    // Steps add up: after + 2 and - 1 the difference is 1, and 0 clears it whatever it was. It is
    // stored before the resizer is looked up, so the resizer finds the new value.
    set_property("nmanfontdiff", rt::Value(tnfontsize == 0 ? 0.0 : diff + tnfontsize));
    auto* owner = dynamic_cast<jform*>(form());
    jresizer* resizer = owner ? owner->Jresizer() : nullptr;
    if (!resizer) {
        // Reached when the grid lies in no form, in a form that is not a jform, or in one whose
        // resizer is null; the difference stays stored.
        rt::raise(rt::Fault(rt::kErrPropertyNotFound, {}, "JRESIZER"));
        return;
    }
    resizer->Resize(this);
}

bool rundefaultproc(ui::Object* grid) {
    if (!grid || !grid->has_property("cdefaultproc")) return false;
    const rt::Value command = grid->get_property("cdefaultproc");
    if (!command.is_text() || command.is_empty()) return false;
    auto done = run_command(command.as_text());
    // A failed command still returns true: the result tells whether there was a command to run,
    // not whether it succeeded.
    if (auto* fault = std::get_if<rt::Fault>(&done)) rt::raise(*fault);
    return true;
}

}  // namespace basedat
