// Runs an object's event or method body as a frame of the run time's call
// stack, named "form.control.method", so a failing call routes as the error
// model says.
#pragma once

#include <functional>
#include <string_view>

namespace ui {

class Object;

void run_in_method_scope(Object& object, std::string_view method,
                         const std::function<void()>& body);

}  // namespace ui
