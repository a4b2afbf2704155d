// Runs an object's event or method body as a frame of the run time's call
// stack, named "form.control.method", so a failing call routes as the error
// model says.
#pragma once

#include <functional>
#include <source_location>
#include <string_view>

namespace ui {

class Object;

// where: the code that holds the body, the frame's file.
void run_in_method_scope(Object& object, std::string_view method, const std::function<void()>& body,
                         std::source_location where = std::source_location::current());

}  // namespace ui
