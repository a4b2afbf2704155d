// The spinner: its settings, the edit menu and the empty marking.
#include "class/basedat/jspinner.h"

namespace basedat {

namespace {
// Drawn with its own colours, not the system's scheme.
constexpr int kOwnColours = 0;
constexpr std::string_view kSelectOnEntry = "SelectOnEntry";
}  // namespace

jspinner::jspinner()
    : input_control(
          ControlTraits{.right_click = RightClickMenu::Own, .destroy_clears_hook = true},
          InputTraits{.cancel = CancelTest::EscapeOrCancelButton, .empty_marking = true}) {
    add_class("jspinner");
    add_property(kSelectOnEntry, rt::Value(true));
    add_property("ColorSource", rt::Value(kOwnColours));
    on_assign(ui::Prop::Height.name(), [this](const rt::Value& v) { height_assign(v); });
}

void jspinner::ShortcutMenu(ui::Popup& popup) {
    protocol::add_edit_bars(popup, {"Cu\\<t", "\\<Copy", "\\<Paste", "Cle\\<ar", "Se\\<lect All"});
}

// Whatever the enabled and read-only states, and from construction on.
void jspinner::setbackcolor() {
    if (!flag("lmarkempty")) return;
    const rt::Value v = value();
    const bool empty = v.is_numeric() && !v.is_null() && v.as_number() == 0;
    protocol::paint_empty_marking(*this, input_traits(), empty);
}

void jspinner::height_assign(const rt::Value& tHeight) {
    set_property(ui::Prop::Height.name(), tHeight);
}

bool jspinner::on_init() {
    protocol::capture_colours(*this, input_traits());
    const bool done = input_control::on_init();
    setbackcolor();
    return done;
}

void jspinner::on_got_focus() {
    input_control::on_got_focus();
    if (flag(kSelectOnEntry)) select_all();
}

void jspinner::on_interactive_change() {
    setbackcolor();
    input_control::on_interactive_change();
}

void jspinner::on_programmatic_change() {
    setbackcolor();
    input_control::on_programmatic_change();
}

}  // namespace basedat
