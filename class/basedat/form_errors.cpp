// The form's error routing: the shared routing as forms have it.
#include "class/basedat/error_codes.h"
#include "class/basedat/error_routing.h"
#include "class/basedat/jform.h"

namespace basedat {

// Hands the form's error steps to the shared routing. A run-time error enters at on_error, which
// cuts the frame name down to the method, calls Error and turns its answer into a resolution;
// Error in turn records through SetError before it asks HandleError.
ui::Object* jform::FindErrorHandler(const ui::Object& object) const {
    return object.find_error_handler();
}

std::string jform::method_in_form(const std::string& frame_name) const {
    return routing::own_method(*this, frame_name);
}

rt::Resolution jform::on_error(const rt::Error& error) {
    return to_resolution(
        resolution_code(rt::Value(Error(error.number, method_in_form(error.method), error.line))));
}

std::string jform::Error(int tnError, const std::string& tcMethod, int tnLine) {
    // The routing takes no line number, so tnLine reaches the record only through this callback.
    // It captures by reference and must run before Error returns.
    return routing::error(*this, routing::kForm, tnError, tcMethod, [&] {
        SetError(tnError, tcMethod, tnLine);
        return HandleError();
    });
}

bool jform::SetError(int tnError, const std::string& tcMethod, int tnLine) {
    return routing::set_error(*this, routing::kForm, tnError, tcMethod, tnLine);
}

std::string jform::HandleError() {
    return routing::handle_error(*this, routing::kForm);
}

bool jform::ResetError() {
    return routing::reset_error(*this);
}

}  // namespace basedat
