// The service-mode test on the main window.
#include "proclib/service_mode.h"

#include "platform/ui/main_window.h"

namespace proclib {

bool in_service_mode() {
    const rt::Value flag = ui::main_window().get_property("lIsService");
    return flag.kind() == rt::Kind::Logical && !flag.is_null() && flag.as_logical();
}

}  // namespace proclib
