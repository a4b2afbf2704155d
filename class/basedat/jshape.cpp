// The shape and the draggable marker.
#include "class/basedat/jshape.h"

#include "class/basedat/object_values.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/ui/container.h"
#include "platform/ui/drag.h"
#include "platform/ui/form.h"

namespace basedat {

namespace {

// Gives shapes a transparent background and lets a marker be dragged along one axis. Assignments
// to Width and Height pass through virtual handlers that store the value. For the marker, a left
// press writes its position to the form and starts an outline drag, and the later drop on itself
// moves it.
constexpr int kTransparent = 0;
constexpr int kLeftButton = 1;
constexpr int kHorizontal = 0;

// A property of the marker's form that must be there.
void set_form_property(ui::Object& marker, std::string_view name, double v) {
    // A marker without a form raises the same property-not-found error as a form that lacks the
    // property.
    ui::Form* f = marker.form();
    if (!f || !f->has_property(name)) {
        rt::raise(rt::Fault(rt::kErrPropertyNotFound, {}, rt::upper(name)));
        return;
    }
    f->set_property(name, rt::Value(v));
}

}  // namespace

jshape::jshape()
    : control(ControlTraits{.right_click = RightClickMenu::Own, .destroy_clears_hook = true}) {
    add_class("jshape");
    set(ui::Prop::BackStyle, rt::Value(kTransparent));
    on_assign(ui::Prop::Width.name(), [this](const rt::Value& v) { width_assign(v); });
    on_assign(ui::Prop::Height.name(), [this](const rt::Value& v) { height_assign(v); });
}

void jshape::width_assign(const rt::Value& tWidth) {
    set_property(ui::Prop::Width.name(), tWidth);
}

void jshape::height_assign(const rt::Value& tHeight) {
    set_property(ui::Prop::Height.name(), tHeight);
}

jshapecursor::jshapecursor() {
    add_class("jshapecursor");
    set(ui::Prop::BorderWidth, rt::Value(2));
    add_property("nkoordinate", rt::Value(kHorizontal));
}

void jshapecursor::on_mouse_down(int nButton, int nShift, double nXCoord, double nYCoord) {
    if (nButton == kLeftButton) {
        // Both offsets are written before the drag begins, because the drop changes left or top.
        set_form_property(*this, "nXOffset", left());
        set_form_property(*this, "nYOffset", top());
        ui::drag_outline(*this);
    }
    jshape::on_mouse_down(nButton, nShift, nXCoord, nYCoord);
}

void jshapecursor::on_drag_drop(ui::Object& oSource, double nXCoord, double nYCoord) {
    // Another object dropped here must not move the marker.
    if (&oSource != this) return;
    if (number_of(*this, "nkoordinate").value_or(kHorizontal) == kHorizontal)
        set_left(nXCoord);
    else
        set_top(nYCoord);
}

}  // namespace basedat
