// The framework's part of the application start.
#include "class/basedat/application_start.h"

#include "class/basedat/error_codes.h"
#include "class/basedat/error_command.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"

namespace basedat {

void install_error_command() {
    rt::set_error_command_runner(
        [](const std::string&, const rt::Error& e) -> std::optional<rt::Resolution> {
            std::optional<rt::Value> answer = run_error_command(e.method, e.number, e.line);
            if (!answer) return std::nullopt;
            std::string_view code = resolution_code(*answer);
            // No form to close out here: that answer goes on as continue does.
            return code == ccMSG_CLOSEFORM ? rt::Resolution::Continue : to_resolution(code);
        });
}

int run_application(int argc, char** argv, const std::function<void()>& start) {
    install_error_command();
    return ui::run_application(argc, argv, start);
}

}  // namespace basedat
