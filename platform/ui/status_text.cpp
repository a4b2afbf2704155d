// The status-bar message, kept for the main window.
#include "platform/ui/status_text.h"

namespace ui {

namespace {

std::string& text() {
    static std::string t;
    return t;
}

}  // namespace

void set_status_text(std::string t) {
    text() = std::move(t);
}

void clear_status_text() {
    text().clear();
}

const std::string& status_text() {
    return text();
}

}  // namespace ui
