// The focus set only outside the controls' checking events.
#include "proclib/safe_set_focus.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/runtime/call_stack.h"
#include "platform/ui/object.h"

namespace proclib {

// Two guards run before the focus moves: a null or unfocusable target ends first, without a stack
// search, then has_method is asked for four upper-case event names; either guard returns false
// before set_focus.
bool SafeSetFocus(ui::Object* toobject) {
    if (!toobject || !toobject->focusable()) return false;
    constexpr std::array<std::string_view, 4> checking{"RANGEHIGH", "RANGELOW", "WHEN", "VALID"};
    if (std::any_of(checking.begin(), checking.end(),
                    [](std::string_view m) { return rt::call_stack::has_method(m); }))
        return false;
    toobject->set_focus();
    return true;
}

}  // namespace proclib
