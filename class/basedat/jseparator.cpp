// The separator carries nothing of the protocol but Release.
#include "class/basedat/jseparator.h"

namespace basedat {

jseparator::jseparator()
    : control(ControlTraits{.error_routing = false,
                            .nactivate = std::nullopt,
                            .nresizeart = std::nullopt,
                            .cshortcutmenuname = std::nullopt,
                            .ohook = false}) {
    add_class("jseparator");
}

}  // namespace basedat
