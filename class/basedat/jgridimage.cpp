// The grid picture templates: their members and the BackStyle accessor.
#include "class/basedat/jgridimage.h"

#include "platform/ui/shapes.h"

namespace basedat {

// Builds two cell picture templates whose BackStyle reads pass through a handler into an
// overridable method.
jgridcontainerimage::jgridcontainerimage() {
    add_class("jgridcontainerimage");
    add_property(ui::Prop::BackStyle.name(), rt::Value(1));
    add_object<ui::Image>("Image1");
    // The virtual call is made at read time, so a subclass's override is reached although the
    // handler is registered in this constructor.
    on_access(ui::Prop::BackStyle.name(), [this] { return backstyle_access(); });
}

rt::Value jgridcontainerimage::backstyle_access() {
    return get_property(ui::Prop::BackStyle.name());
}

jgridimage::jgridimage() {
    add_class("jgridimage");
    on_access(ui::Prop::BackStyle.name(), [this] { return backstyle_access(); });
}

rt::Value jgridimage::backstyle_access() {
    return get_property(ui::Prop::BackStyle.name());
}

}  // namespace basedat
