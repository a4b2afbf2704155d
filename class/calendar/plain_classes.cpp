// The plain classes: their names and defaults.
#include "class/calendar/plain_classes.h"

namespace calendar {

// Gives the classes their class names and few defaults, and routes reads and writes of
// clshiddendt's Value through two virtual methods.
calgrid::calgrid() {
    add_class("calgrid");
}

calshape::calshape() {
    add_class("calshape");
}

calbutton::calbutton() {
    add_class("calbutton");
    set_caption("Command1");
}

caltextbox::caltextbox() {
    add_class("caltextbox");
    declare_code({"When"});
}

calimage::calimage() {
    add_class("calimage");
}

clshiddendt::clshiddendt() {
    add_class("clshiddendt");
    // The lambdas call virtual methods, so a subclass's override runs without registering again.
    on_access(ui::Prop::Value.name(), [this] { return value_access(); });
    on_assign(ui::Prop::Value.name(), [this](const rt::Value& v) { value_assign(v); });
}

rt::Value clshiddendt::value_access() {
    return get_property(ui::Prop::Value.name());
}

void clshiddendt::value_assign(const rt::Value& vNewVal) {
    // Relies on a write from inside the handler storing the value instead of calling the handler
    // again.
    set_property(ui::Prop::Value.name(), vNewVal);
}

}  // namespace calendar
