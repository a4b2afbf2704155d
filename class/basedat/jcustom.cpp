// The non-visual object's settings.
#include "class/basedat/jcustom.h"

namespace basedat {

jcustom::jcustom()
    : control(ControlTraits{.nresizeart = std::nullopt, .cshortcutmenuname = std::nullopt}) {
    add_class("jcustom");
}

}  // namespace basedat
