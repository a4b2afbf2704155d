// The responder slot and the headless test shared by every dialog kind.
#include "platform/ui/dialog_service.h"

#include "platform/runtime/settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

DialogResponder& responder() {
    static DialogResponder r;
    return r;
}

}  // namespace

void set_dialog_responder(DialogResponder r) {
    responder() = std::move(r);
}

std::optional<DialogAnswer> ask_responder(const DialogRequest& request) {
    if (!responder()) return std::nullopt;
    // A copy: the responder may replace itself while it answers.
    DialogResponder r = responder();
    return r(request);
}

bool shows_nothing() {
    ensure_toolkit();
    return rt::run_modes().headless;
}

DialogAnswer neutral_answer(const DialogRequest& request) {
    if (request.kind == DialogKind::Box) return {default_answer(request.type), ""};
    return {};
}

}  // namespace ui
