// The framework's message box on the platform's box service.
#include "class/basedat/framework_box.h"

#include "platform/ui/message_box.h"

namespace basedat {

int framework_box(const std::string& text, int type, const std::string& title, int timeout_ms) {
    return ui::message_box(text, type, title, timeout_ms);
}

}  // namespace basedat
