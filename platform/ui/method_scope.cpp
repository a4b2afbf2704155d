// The method frame of an object's code.
#include "platform/ui/method_scope.h"

#include <string>

#include "platform/runtime/call_stack.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/object.h"

namespace ui {

// Pushes a frame named by the object's dotted name plus the method, then runs the body through
// run_guarded while that frame is in place.
void run_in_method_scope(Object& object, std::string_view method, const std::function<void()>& body,
                         std::source_location where) {
    rt::MethodScope scope(&object, object.qualified_name() + "." + std::string(method), where);
    run_guarded(body);
}

}  // namespace ui
