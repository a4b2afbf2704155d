// The text box: object modes, focus and empty colouring, entry selection,
// the edit menu and the keys.
#include "class/basedat/jtextbox.h"

#include <string_view>

#include "class/basedat/jgrid.h"
#include "class/basedat/text_box_helpers.h"
#include "platform/runtime/flag_scope.h"

namespace basedat {

namespace {

constexpr int kKeyBackspace = 127;
constexpr double kFocusColor = 11599871;  // red 255, green 255, blue 176
// Numeric, float, integer, date and date-time; not double or currency.
constexpr std::string_view kDigitTypes = "NFIDT";

}  // namespace

jtextbox::jtextbox()
    : input_control(ControlTraits{.right_click = RightClickMenu::Own, .destroy_clears_hook = true},
                    InputTraits{.cancel = CancelTest::EscapeOrCancelButton,
                                .comparison = ChangeComparison::TrimmedText,
                                .value_assign_flag = true,
                                .empty_marking = true,
                                .classified_empty = true}) {
    add_class("jtextbox");
    add_property("cobjmode", rt::Value(""));
    add_property("lmarkfocus", rt::Value(true));
    add_property("nfocuscolor", rt::Value(kFocusColor));
    add_property("nbackcolor", rt::Value(0));
    add_property("lmarkall", rt::Value(false));
    add_property("lcontainedingrid", rt::Value(false));
    add_property("cexclchar", rt::Value(""));
    add_property(text_box::kSelectOnEntry.name(), rt::Value(true));
    on_assign(ui::Prop::ReadOnly.name(), [this](const rt::Value& v) { readonly_assign(v); });
    on_assign(ui::Prop::Visible.name(), [this](const rt::Value& v) { visible_assign(v); });
    on_assign(ui::Prop::FontSize.name(), [this](const rt::Value& v) { fontsize_assign(v); });
    on_assign(ui::Prop::Height.name(), [this](const rt::Value& v) { height_assign(v); });
}

bool jtextbox::on_init() {
    set_property("linitdone", rt::Value(true));
    setobjmode();
    protocol::capture_colours(*this, input_traits());
    setbackcolor();
    set_property("xoldvalue", value());
    return true;
}

void jtextbox::setobjmode() {
    const rt::FlagScope in_objmode(in_objmode_);
    text_box::apply_objmode(*this);
}

// A text is judged by what the box displays, without the characters of
// cexclchar; other kinds as the protocol judges them.
bool jtextbox::marked_empty() const {
    const rt::Value v = value();
    if (!v.is_text() || v.is_null()) return protocol::judged_empty(*this, v);
    const rt::Value unknown(text_of(*this, "cunbekannt"));
    const rt::Value missing(text_of(*this, "cfehlwert"));
    if (!unknown.is_empty() && rt::equals(v, unknown).value_or(false)) return false;
    if (!missing.is_empty() && rt::equals(v, missing).value_or(false)) return true;
    const std::string excluded = text_of(*this, "cexclchar");
    for (char c : shown_text())
        if (c != ' ' && excluded.find(c) == std::string::npos) return false;
    return true;
}

void jtextbox::setbackcolor() {
    if (!flag_of(*this, "linitdone")) return;
    const bool marked = flag_of(*this, "lmarkempty") && marked_empty();
    protocol::paint_empty_marking(*this, input_traits(), marked);
    set_property("nbackcolor", get_property(ui::Prop::BackColor.name()));
}

// Also inside a grid; nothing before linitdone.
void jtextbox::AnyChange() {
    setbackcolor();
}

void jtextbox::ShortcutMenu(ui::Popup& popup) {
    text_box::add_edit_bars(popup);
}

void jtextbox::fontsize_assign(const rt::Value& vNewVal) {
    set_property(ui::Prop::FontSize.name(), vNewVal);
}

void jtextbox::height_assign(const rt::Value& vNewVal) {
    set_property(ui::Prop::Height.name(), vNewVal);
}

void jtextbox::readonly_assign(const rt::Value& tReadOnly) {
    set_property(ui::Prop::ReadOnly.name(), tReadOnly);
    if (!flag_of(*this, "lcontainedingrid") && !in_objmode_) setbackcolor();
}

void jtextbox::visible_assign(const rt::Value& tVisible) {
    if (tVisible.kind() == rt::Kind::Logical && tVisible.as_logical() == visible()) return;
    set_property(ui::Prop::Visible.name(), tVisible);
    if (visible() && !flag_of(*this, "lcontainedingrid")) setbackcolor();
}

void jtextbox::on_got_focus() {
    text_box::select_on_entry(*this);
    if (flag_of(*this, "lcontainedingrid")) tell_grid();
    input_control::on_got_focus();
    set_property("nbackcolor", get_property(ui::Prop::BackColor.name()));
    if (flag_of(*this, "lmarkfocus"))
        set_property(ui::Prop::BackColor.name(), get_property("nfocuscolor"));
}

// The box's grid (its column's parent) learns that a cell got the focus.
void jtextbox::tell_grid() {
    ui::Object* column = parent();
    auto* grid = dynamic_cast<jgrid*>(column ? column->parent() : nullptr);
    if (grid)
        grid->columngotfocus();
    else
        rt::raise(rt::Fault(rt::kErrPropertyNotFound, {}, "COLUMNGOTFOCUS"));
}

void jtextbox::on_lost_focus() {
    set_property(ui::Prop::BackColor.name(), get_property("nbackcolor"));
}

void jtextbox::on_key_press(int nKeyCode, int) {
    if (nKeyCode == kKeyBackspace && value().is_empty()) no_default();
    text_box::warn_caps_lock(*this, kDigitTypes);
}

void jtextbox::on_refresh() {
    setobjmode();
    setbackcolor();
}

}  // namespace basedat
