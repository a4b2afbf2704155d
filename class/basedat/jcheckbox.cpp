// The check boxes: initialisation, focus request, keys, and the empty marking
// of jcheckboxme.
#include "class/basedat/jcheckbox.h"

#include "platform/ui/form.h"
#include "platform/ui/shapes.h"

namespace basedat {

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;
constexpr int kKeyCtrlEnter = 10;

constexpr std::string_view kCentered = "Centered";

// The box where a Ctrl+Enter set out, while it travels along the boxes.
ui::Object* g_ctrl_enter_origin = nullptr;

// Space's new value: a number flips between 0 and 1, a logical is negated
// (a null stays null).
rt::Value toggled(const rt::Value& v) {
    if (v.is_numeric() && !v.is_null()) return rt::Value(v.as_number() == 0 ? 1 : 0);
    if (v.kind() == rt::Kind::Logical && !v.is_null()) return rt::Value(!v.as_logical());
    return v;
}

}  // namespace

jcheckbox::jcheckbox() : jcheckbox(InputTraits{}) {}

jcheckbox::jcheckbox(InputTraits input)
    : input_control(ControlTraits{.right_click = RightClickMenu::Own,
                                  .destroy_clears_hook = true,
                                  .nresizeart = std::nullopt},
                    input) {
    add_class("jcheckbox");
    set_caption("Check1");
    set_value(rt::Value(false));
    set(ui::Prop::AutoSize, rt::Value(true));
    // Settings the toolkit's check box may lack; where it has one, this is its
    // creation value.
    add_property(ui::Prop::BackStyle.name(), rt::Value(0));
    add_property(ui::Prop::ReadOnly.name(), rt::Value(false));
    add_property(kCentered, rt::Value(false));
}

bool jcheckbox::on_init() {
    // Set again so that the width fits the caption in the font of the run.
    bool sizes = logical(ui::Prop::AutoSize) && !flag_of(*this, kCentered);
    set(ui::Prop::AutoSize, rt::Value(sizes));
    return true;
}

bool jcheckbox::on_when() {
    ui::Object* column = parent();
    return !(column && column->base_kind() == ui::BaseKind::Column &&
             flag_of(*column, ui::Prop::ReadOnly.name()));
}

void jcheckbox::on_key_press(int nKeyCode, int nShiftAltCtrl) {
    switch (nKeyCode) {
        case kKeyEnter:
            no_default();
            return;
        case kKeySpace:
            no_default();
            set_value(toggled(value()));
            valid();
            return;
        case kKeyCtrlEnter:
            no_default();
            pass_ctrl_enter_on(nShiftAltCtrl);
            return;
        default:
            return;
    }
}

// As Tab then Ctrl+Enter would: the focus moves on and the next control gets
// the key. Around a form of framework boxes only, it stops where it set out.
void jcheckbox::pass_ctrl_enter_on(int nShiftAltCtrl) {
    ui::Form* f = form();
    if (!f || g_ctrl_enter_origin == this) return;
    bool sets_out = g_ctrl_enter_origin == nullptr;
    if (sets_out) g_ctrl_enter_origin = this;
    struct Arrived {
        bool sets_out;
        ~Arrived() {
            if (sets_out) g_ctrl_enter_origin = nullptr;
        }
    } arrived{sets_out};
    if (!f->focus_next(false)) return;
    ui::Object* next = f->active_control();
    if (next && next != this) next->key_press(kKeyCtrlEnter, nShiftAltCtrl);
}

jcheckboxme::jcheckboxme()
    : jcheckbox(InputTraits{.mark_target = MarkTarget::FormsFlag,
                            .empty_marking = true,
                            .norigcolor = protocol::kEmptyBackColor,
                            .keeps_backstyle = true}) {
    add_class("jcheckboxme");
    on_assign(ui::Prop::Enabled.name(), [this](const rt::Value& v) { enabled_assign(v); });
    on_assign(ui::Prop::ReadOnly.name(), [this](const rt::Value& v) { readonly_assign(v); });
    on_assign(ui::Prop::Visible.name(), [this](const rt::Value& v) { visible_assign(v); });
    on_assign(ui::Prop::Value.name(), [this](const rt::Value& v) { value_assign(v); });
}

void jcheckboxme::setbackcolor() {
    if (!flag_of(*this, "linitdone")) return;
    bool marked = value().is_empty() && flag_of(*this, "lmarkempty") && enabled() && visible() &&
                  !flag_of(*this, ui::Prop::ReadOnly.name());
    protocol::paint_empty_marking(*this, input_traits(), marked);
}

void jcheckboxme::enabled_assign(const rt::Value& tEnabled) {
    set_property(ui::Prop::Enabled.name(), tEnabled);
    setbackcolor();
}

void jcheckboxme::readonly_assign(const rt::Value& tReadOnly) {
    set_property(ui::Prop::ReadOnly.name(), tReadOnly);
    setbackcolor();
}

void jcheckboxme::visible_assign(const rt::Value& tVisible) {
    set_property(ui::Prop::Visible.name(), tVisible);
    setbackcolor();
}

void jcheckboxme::value_assign(const rt::Value& tValue) {
    set_property(ui::Prop::Value.name(), tValue);
    setbackcolor();
}

bool jcheckboxme::on_init() {
    jcheckbox::on_init();
    protocol::capture_colours(*this, input_traits());
    set_property("linitdone", rt::Value(true));
    set_enabled(enabled());
    return true;
}

}  // namespace basedat
