// The timer's settings.
#include "class/basedat/jtimer.h"

namespace basedat {

// Only construction happens here: the base gets its traits, three without a value, and the class
// is named.
jtimer::jtimer()
    : control(ControlTraits{.destroy_clears_hook = true,
                            .nactivate = std::nullopt,
                            .nresizeart = std::nullopt,
                            .cshortcutmenuname = std::nullopt}) {
    add_class("jtimer");
}

}  // namespace basedat
