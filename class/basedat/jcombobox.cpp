// The combo boxes' share and jcombobox: focus, enabled state, missing values,
// the empty marking and the grey of the read-only state.
#include "class/basedat/jcombobox.h"

#include <memory>
#include <optional>

#include "platform/runtime/blanks.h"
#include "platform/runtime/case_blind.h"
#include "platform/ui/binding.h"
#include "platform/ui/mouse_buttons.h"

namespace basedat {

namespace {

// Keeps a combo box's rows, enabled state and background in step with its value. On init the base
// class reads the control source and adds a value the list lacks or requeries; jcombobox then
// captures its colours and paints. Later changes, refreshes and loss of focus lead back to
// setbackcolor. Two flags steer this: linitdone holds painting off until the rows are filled, and
// lcontainedingrid stops init, AnyChange and the lreadonly assignment from painting inside a grid.
constexpr double kReadOnlyGrey = 234 + 234 * 256 + 234 * 65536;
constexpr int kStyleDropDownCombo = 0;
constexpr int kRowSourceArray = 5;

// The container whose class chain tells a box in a grid column.
const ui::Object* grid_candidate(const ui::Object& box) {
    const ui::Object* parent = box.parent();
    if (!parent) return nullptr;
    // A box in a grid has the column as parent and the grid above it. With nothing above the
    // parent, the parent itself is tested.
    return parent->parent() ? parent->parent() : parent;
}

bool in_grid(const ui::Object& box) {
    const ui::Object* container = grid_candidate(box);
    if (!container) return false;
    // Any ancestor class with "grid" in its name, in whatever case, is enough; the object's kind
    // is not asked.
    for (const std::string& name : container->class_chain())
        if (rt::fold_case(name).find("grid") != std::string::npos) return true;
    return false;
}

}  // namespace

jcombobox_base::jcombobox_base(ControlTraits traits, InputTraits input)
    : input_control(std::move(traits), input) {
    add_property("aItems", rt::Value(std::make_shared<rt::Array>(1)));
    add_property("laddnewitem", rt::Value(false));
    add_property("lautoopen", rt::Value(false));
    add_property("linitrequery", rt::Value(true));
    set(ui::Prop::RowSourceType, rt::Value(kRowSourceArray));
    set(ui::Prop::BoundTo, rt::Value(true));
    set(ui::Prop::DisplayCount, rt::Value(15));
    on_assign(ui::Prop::Enabled.name(), [this](const rt::Value& v) { enabled_assign(v); });
}

void jcombobox_base::addlistrow(const std::vector<rt::Value>& items) {
    list_rows::addlistrow(*this, *this, items);
}

void jcombobox_base::removeallitems() {
    list_rows::removeallitems(*this);
}

rt::Value jcombobox_base::getcolumnvalue(int tnColumn) const {
    return list_rows::getcolumnvalue(*this, tnColumn);
}

// A logical records the wanted state in lorgenabled and lets the ReadOnly property have its say. A
// number leaves that wish alone and acts as a switch, 0 meaning read-only: with lorgenabled true,
// 0 disables the box and 1 enables it again; with lorgenabled false, 1 changes nothing. Null and
// other types are ignored.
void jcombobox_base::enabled_assign(const rt::Value& tEnabled) {
    bool read_only;
    if (tEnabled.kind() == rt::Kind::Logical && !tEnabled.is_null()) {
        set_property("lorgenabled", tEnabled);
        read_only = logical(ui::Prop::ReadOnly);
    } else if (tEnabled.is_numeric() && !tEnabled.is_null()) {
        read_only = tEnabled.as_number() == 0;
    } else {
        return;
    }
    set_property(ui::Prop::Enabled.name(), rt::Value(flag("lorgenabled") && !read_only));
}

void jcombobox_base::Requery() {
    requery();
}

void jcombobox_base::AddListItem(const std::string& text, int row, int column) {
    list_rows::add_list_item(*this, text, row, column);
}

// Adding needs all of this at once: the flag, a style that allows typing, rows from an array and
// BoundTo set. Changing any one turns it off for both init and Valid.
bool jcombobox_base::adds_missing() const {
    return flag("laddnewitem") && int(number(ui::Prop::Style)) == kStyleDropDownCombo &&
           int(number(ui::Prop::RowSourceType)) == kRowSourceArray && logical(ui::Prop::BoundTo);
}

void jcombobox_base::init_rows(bool needs_text_source) {
    std::string source = text(ui::Prop::ControlSource);
    std::optional<rt::Value> read = source.empty() ? std::nullopt : ui::read_source(*this, source);
    // Without a control source, or when it cannot be read, the box's own value stands in.
    rt::Value current = read.value_or(value());
    // With needs_text_source true, an unbound box or one bound to a number takes the other branch
    // and is only requeried. Once this branch is taken, linitrequery no longer counts: the requery
    // depends on add_missing alone.
    if (adds_missing() && (!needs_text_source || (read && read->is_text()))) {
        if (list_rows::add_missing(*this, current)) list_rows::requery_guarded(*this, *this);
    } else if (flag("linitrequery")) {
        list_rows::requery_guarded(*this, *this);
    }
}

void jcombobox_base::add_shown_text() {
    if (!adds_missing()) return;
    rt::Value shown(display_value());
    // The row goes in before the value is set, so the list already holds the text when the box
    // takes it.
    if (!list_rows::add_missing(*this, shown)) return;
    set_value(shown);
    Requery();
}

bool jcombobox_base::on_when() {
    return !flag("lreadonly");
}

void jcombobox_base::on_got_focus() {
    input_control::on_got_focus();
    if (flag("lautoopen") && !ui::mouse_button_down()) open_list();
}

void jcombobox_base::on_lost_focus() {
    if (flag("lmarkchange") && ischanged()) protocol::mark_change(*this, input_traits());
}

jcombobox::jcombobox()
    : jcombobox_base(ControlTraits{.requery_guard = true,
                                   .right_click = RightClickMenu::Own,
                                   .destroy_clears_hook = true,
                                   .nresizeart = std::nullopt},
                     InputTraits{.comparison = ChangeComparison::Exact,
                                 .value_assign_flag = true,
                                 .empty_marking = true,
                                 .classified_empty = true}) {
    add_class("jcombobox");
    add_property("lreadonly", rt::Value(false));
    add_property("lorgenabled", rt::Value(true));
    add_property("lcontainedingrid", rt::Value(false));
    set(ui::Prop::RowSource, rt::Value("This.aItems"));
    set_value(rt::Value(""));
    on_assign("lreadonly", [this](const rt::Value& v) { lreadonly_assign(v); });
    on_assign(ui::Prop::Visible.name(), [this](const rt::Value& v) { visible_assign(v); });
}

rt::Value jcombobox::Valid() {
    add_shown_text();
    return Validation();
}

// The cunbekannt text is tested first and counts as filled, even if it equals cfehlwert too. The
// cfehlwert text counts as empty and is compared without outer blanks, so with cfehlwert "-" the
// value " - " is empty.
bool jcombobox::judged_empty() const {
    rt::Value v = value();
    if (!v.is_text() || v.is_null()) return protocol::judged_empty(*this, v);
    std::string unknown = text_of(*this, "cunbekannt");
    std::string missing = text_of(*this, "cfehlwert");
    if (!unknown.empty() && rt::equals(v, rt::Value(unknown)).value_or(false)) return false;
    if (!missing.empty() &&
        rt::equals(rt::Value(rt::trim_blanks(v.as_text())), rt::Value(rt::trim_blanks(missing)))
            .value_or(false))
        return true;
    return v.is_empty();
}

void jcombobox::setbackcolor() {
    if (!flag("linitdone")) return;
    // Read-only wins over the empty marking: the grey is set and the value is not judged.
    if (flag("lreadonly")) {
        set(ui::Prop::BackColor, rt::Value(kReadOnlyGrey));
        return;
    }
    protocol::paint_empty_marking(*this, input_traits(), flag("lmarkempty") && judged_empty());
}

void jcombobox::AnyChange() {
    if (!flag("lcontainedingrid")) setbackcolor();
}

void jcombobox::lreadonly_assign(const rt::Value& tReadOnly) {
    set_property("lreadonly", tReadOnly);
    if (!flag("lcontainedingrid")) setbackcolor();
}

void jcombobox::visible_assign(const rt::Value& tVisible) {
    // Null, other types and the state the box already has end here, without a repaint.
    if (tVisible.kind() != rt::Kind::Logical || tVisible.is_null() ||
        tVisible.as_logical() == visible())
        return;
    set_property(ui::Prop::Visible.name(), tVisible);
    if (visible()) setbackcolor();
}

bool jcombobox::on_init() {
    // Must come before the test below, which decides whether colours are captured at all.
    if (in_grid(*this)) set_property("lcontainedingrid", rt::Value(true));
    init_rows(true);
    // Set before the first paint, since setbackcolor returns at once while this flag is false.
    set_property("linitdone", rt::Value(true));
    if (!flag("lcontainedingrid")) {
        protocol::capture_colours(*this, input_traits());
        setbackcolor();
    }
    return true;
}

rt::Value jcombobox::on_valid() {
    return Valid();
}

void jcombobox::on_lost_focus() {
    // The change is marked first; the background is then judged by the value the box is left with.
    jcombobox_base::on_lost_focus();
    setbackcolor();
}

void jcombobox::on_refresh() {
    setbackcolor();
}

}  // namespace basedat
