// The line's settings.
#include "class/basedat/jline.h"

namespace basedat {

jline::jline()
    : control(ControlTraits{.right_click = RightClickMenu::Forms, .destroy_clears_hook = true}) {
    add_class("jline");
}

}  // namespace basedat
