// The toolbar base class: its settings, its life cycle and its error routing.
#include "class/basedat/jtoolbar.h"

#include "class/basedat/error_codes.h"
#include "class/basedat/error_routing.h"
#include "class/basedat/object_values.h"
#include "class/basedat/placement.h"

namespace basedat {

namespace {

constexpr double kMinimumSize = 10;

}  // namespace

jtoolbar::jtoolbar() {
    add_class("jtoolbar");
    routing::declare(*this);
    add_property("lresizeform", rt::Value(false));
    add_property("nborderstyle", rt::Value::null(rt::Kind::Number));
    add_property("linitdone", rt::Value(false));
    add_property("nresizetype", rt::Value(0));
    add_property("nentwfrmw", rt::Value(1007));
    add_property("nentwfrmh", rt::Value(722));
    declare(ui::Prop::BorderStyle, rt::Value(kSizableBorder));
    declare(ui::Prop::FontSize, rt::Value(9));
    declare(ui::Prop::MinHeight, rt::Value(kMinimumSize));
    declare(ui::Prop::MinWidth, rt::Value(kMinimumSize));
    declare(ui::Prop::AutoCenter, rt::Value(false));
    declare_code({"Init", "Resize", "DblClick", "RightClick", "Destroy", "Error"});
    // Jresizer1() looks the member up by this name, so both places must keep the same spelling.
    add_object<jresizer>("Jresizer1");
}

// Gives nullptr when the member is missing or is of another class, so callers test the result
// before use.
jresizer* jtoolbar::Jresizer1() const {
    return dynamic_cast<jresizer*>(member("Jresizer1"));
}

ui::Object* jtoolbar::FindErrorHandler(const ui::Object& object) const {
    return object.find_error_handler();
}

// Joins the platform's error event to the Error method: number, method and line go through Error,
// and the text it returns is turned into a code and then into the platform's resolution.
rt::Resolution jtoolbar::on_error(const rt::Error& error) {
    return to_resolution(resolution_code(
        rt::Value(Error(error.number, routing::own_method(*this, error.method), error.line))));
}

// The toolbar's own steps are handed over as a callback, in a fixed order: SetError notes the
// error before HandleError answers it with a result text.
std::string jtoolbar::Error(int tnError, const std::string& tcMethod, int tnLine) {
    return routing::error(*this, routing::kToolbar, tnError, tcMethod, [&] {
        SetError(tnError, tcMethod, tnLine);
        return HandleError();
    });
}

bool jtoolbar::SetError(int tnError, const std::string& tcMethod, int tnLine) {
    return routing::set_error(*this, routing::kToolbar, tnError, tcMethod, tnLine);
}

std::string jtoolbar::HandleError() {
    return routing::handle_error(*this, routing::kToolbar);
}

bool jtoolbar::ResetError() {
    return routing::reset_error(*this);
}

// A control without an Enabled property is skipped. One without a ModalDisable property is
// switched like the rest; only a control that has the property with a value other than true is
// left out.
void jtoolbar::ModalDisable(bool tlIn) {
    for (ui::Object* control : controls()) {
        if (!control->has(ui::Prop::Enabled)) continue;
        if (control->has_property("ModalDisable") && !flag_of(*control, "ModalDisable")) continue;
        control->set_enabled(!tlIn);
    }
}

// Sizing and the first resizer run come before the base class's initialisation. linitdone is set
// after it, whatever its result, and that result is passed on.
bool jtoolbar::on_init() {
    if (flag_of(*this, "lresizeform")) {
        // Only types 1 and 2 size the toolbar; the default 0, a missing value or any other number
        // leaves its size to the resizer alone.
        int type = int(number_of(*this, "nresizetype").value_or(0));
        if (type == 1 || type == 2) basedat::size_on_open(*this, type);
        // Assigned although it is already true: the write itself matters here, coming after
        // size_on_open may have changed the size.
        if (logical(ui::Prop::AutoCenter)) set(ui::Prop::AutoCenter, rt::Value(true));
        // Runs once by hand, after the sizing, so the controls are fitted to the size the toolbar
        // opens with.
        if (jresizer* r = Jresizer1()) r->Resize(this);
    } else {
        fix_sizable_border(*this);
    }
    bool ok = ui::Toolbar::on_init();
    set_property("linitdone", rt::Value(true));
    return ok;
}

void jtoolbar::on_resize() {
    // Without this test the resizer would also move the controls of a toolbar that is not meant to
    // follow its size.
    if (!follows_its_size(*this)) return;
    if (jresizer* r = Jresizer1()) r->Resize(this);
}

void jtoolbar::on_dbl_click() {
    no_default();  // a double-click never undocks the toolbar
}

void jtoolbar::on_right_click() {
    ShowMenu();
}

void jtoolbar::on_destroy() {
    hide();  // gone from the screen at once
}

}  // namespace basedat
