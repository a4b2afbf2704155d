// The error routing that framework forms and toolbars share: recording an
// error in aErrorInfo, asking the handler's error object, the global error
// command or the user, and carrying the answer out. A Variant says where a
// handler's routing departs from the form's.
//
// Cancel unwinds to the level the host names (cReturnToOnCancel), else to the
// innermost event loop, so a modal form that is open stays open and usable.
// Close-form asks the handler to release, which waits until the running code
// has unwound. Retries are bounded by the run time.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/object.h"

namespace basedat::routing {

struct Variant {
    // While the application ends, errors are ignored and nothing is recorded.
    bool ignored_while_ending = true;
    // The focus error is recorded but never shown.
    bool focus_error_passes = true;
    // A tab stands between each caption of the message and its value.
    bool tab_after_caption = true;
    // The list keeps the latest error only, in its one row.
    bool one_row = false;
    // A method text whose first part is the handler's own name is its own error.
    bool own_name_is_own = true;
    // A cancel stops all running code when the outermost code is the handler's.
    bool stop_all_on_own_cancel = true;
};

inline constexpr Variant kForm{};
inline constexpr Variant kToolbar{.ignored_while_ending = false,
                                  .focus_error_passes = false,
                                  .tab_after_caption = false,
                                  .one_row = true,
                                  .own_name_is_own = false,
                                  .stop_all_on_own_cancel = false};

// Declares oerror, nlasterror, aErrorInfo and lerroroccurred, the list reset.
void declare(ui::Object& self);

// Error: the ending test, the host's aerrors, then record_and_handle (the
// handler's SetError and HandleError) gives the resolution, which is returned
// to a member that passed the error up or carried out here.
std::string error(ui::Object& self, const Variant& variant, int tnError,
                  const std::string& tcMethod,
                  const std::function<std::string()>& record_and_handle);
bool set_error(ui::Object& self, const Variant& variant, int tnError, const std::string& tcMethod,
               int tnLine);
std::string handle_error(ui::Object& self, const Variant& variant);
bool reset_error(ui::Object& self);

// The run time names the handler's own frame "name.method"; its Error
// receives the method alone.
std::string own_method(const ui::Object& self, const std::string& frame_name);

}  // namespace basedat::routing
