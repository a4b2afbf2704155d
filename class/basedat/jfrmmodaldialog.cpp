// The modal dialog's settings and its hand-over of the result on unload.
#include "class/basedat/jfrmmodaldialog.h"

#include "platform/runtime/variables.h"
#include "proclib/form_launchers.h"

namespace basedat {

namespace {

// Adds modal defaults to the form base and, on unload, passes the dialog's result on by two
// routes, a variable slot and the return value. The variant without a title only declares further
// defaults and shares that unload.
constexpr int kModal = 1;

}  // namespace

jfrmmodaldialog::jfrmmodaldialog() {
    add_class("jfrmmodaldialog");
    declare(ui::Prop::MaxButton, rt::Value(false));
    declare(ui::Prop::MinButton, rt::Value(false));
    declare(ui::Prop::WindowType, rt::Value(kModal));
}

rt::Value jfrmmodaldialog::on_unload() {
    rt::Value result = jform::on_unload();
    // Without the result property the base's unload result is returned and the slot stays
    // untouched.
    if (has_property(proclib::kResult)) {
        result = get_property(proclib::kResult);
        rt::variables().set(proclib::kResultSlot, result);
    }
    return result;
}

jfrmmodaldialognotitle::jfrmmodaldialognotitle() {
    add_class("jfrmmodaldialognotitle");
    declare(ui::Prop::Width, rt::Value(375.0));
    declare(ui::Prop::Height, rt::Value(250.0));
    declare(ui::Prop::Caption, rt::Value(""));
    declare(ui::Prop::ControlBox, rt::Value(false));
    declare(ui::Prop::Closable, rt::Value(false));
    declare(ui::Prop::Movable, rt::Value(false));
}

}  // namespace basedat
