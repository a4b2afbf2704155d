// Stand-ins for the two things of the ui layer that the message procedures
// need before that layer offers them: the platform message box with its test
// responder, and the runtime's main window as a property holder. Their names
// and arguments are the ui layer's, so moving over is a change of namespace.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/object.h"

namespace ui_stand_in {

struct BoxRequest {
    std::string text;
    int type = 0;
    std::string title;
    int timeout_ms = 0;  // 0: no time-out
};

// The code of the pressed button, -1 when the time-out ends the box. Without a
// responder nothing can be shown and the box answers as timed out.
int message_box(const std::string& text, int type = 0, const std::string& title = "",
                int timeout_ms = 0);

// nullptr removes the responder.
using BoxResponder = std::function<int(const BoxRequest&)>;
void set_box_responder(BoxResponder responder);

// The main window's run-time properties (lIsService).
rt::Object& main_window();

}  // namespace ui_stand_in
