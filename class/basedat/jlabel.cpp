// The label's settings.
#include "class/basedat/jlabel.h"

namespace basedat {

jlabel::jlabel()
    : control(ControlTraits{.right_click = RightClickMenu::Forms, .destroy_clears_hook = true}) {
    add_class("jlabel");
    set_caption("Label1");
}

}  // namespace basedat
