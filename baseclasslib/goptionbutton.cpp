// The option button's settings and its focus handling.
#include "baseclasslib/goptionbutton.h"

#include "class/basedat/joptionbutton.h"
#include "platform/ui/shapes.h"

namespace baseclasslib {

namespace {

// Gives the framework's option button its look and passes its focus event to keep_groups_value,
// which is handed the button itself.
constexpr int kTransparent = 0;
// Packed as red + 256 * green + 65536 * blue: 226 + 57856 + 14745600 = 14803682, a light grey.
constexpr double kDisabledBackColor = 226 + 256 * 226 + 65536 * 225;
constexpr double kDisabledForeColor = 65536;  // red 0, green 0, blue 1: near black

}  // namespace

gOptionbutton::gOptionbutton() {
    add_class(kClassName);
    set_caption("Option");
    set(ui::Prop::AutoSize, rt::Value(true));
    add_property(ui::Prop::BackStyle.name(), rt::Value(kTransparent));
    set(ui::Prop::DisabledBackColor, rt::Value(kDisabledBackColor));
    set(ui::Prop::DisabledForeColor, rt::Value(kDisabledForeColor));
    add_property("nactivate", rt::Value(1));
    add_property("nresizeart", rt::Value(7));
}

void gOptionbutton::on_got_focus() {
    // Runs as the focus arrives, so the group's value is kept before a key press or click on this
    // button can change it.
    basedat::keep_groups_value(*this);
}

}  // namespace baseclasslib
