// Message box and main window until the ui layer provides them.
#include "proclib/ui_stand_in.h"

#include <memory>
#include <utility>

namespace ui_stand_in {

namespace {

BoxResponder& responder() {
    static BoxResponder r;
    return r;
}

}  // namespace

int message_box(const std::string& text, int type, const std::string& title, int timeout_ms) {
    if (!responder()) return -1;
    return responder()(BoxRequest{text, type, title, timeout_ms});
}

void set_box_responder(BoxResponder r) {
    responder() = std::move(r);
}

rt::Object& main_window() {
    static const std::shared_ptr<rt::Object> window = std::make_shared<rt::Object>();
    return *window;
}

}  // namespace ui_stand_in
