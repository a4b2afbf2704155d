// The wait-window error handler as a procedure that the error command runs.
#include "baseclasslib/wait_error_handler.h"

#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/procedures.h"
#include "proclib/wait_window.h"

namespace baseclasslib {

namespace {

constexpr std::string_view kProcedure = "quit_error_wait";

rt::Value show_error(rt::Arguments&) {
    if (std::optional<rt::Error> e = rt::last_error())
        proclib::jWAIT(rt::Value("Fehler " + std::to_string(e->number) + " " + e->message));
    return rt::Value(true);
}

}  // namespace

void install_wait_error_handler() {
    rt::procedures().add(kProcedure, show_error);
    rt::set_error_command("DO " + std::string(kProcedure));
}

}  // namespace baseclasslib
