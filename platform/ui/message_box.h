// The message box: text, type code, title and time-out; the result is the code
// of the button pressed, -1 when the time-out ends it.
//
// Type code: buttons 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel,
// 4 Yes/No, 5 Retry/Cancel; icons 16 stop, 32 question, 48 exclamation, 64
// information; 256 and 512 make the second or third button the default; 4096
// system-modal. Results: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes,
// 7 No. The box goes through the dialog service: a test's responder answers
// it, a run without a display gives its default button. A box with a
// time-out counts the seconds left down in its title.
#pragma once

#include <string>

namespace ui {

int message_box(const std::string& text, int type = 0, const std::string& title = "",
                int timeout_ms = 0);

// The result the box gives for its default button.
int default_answer(int type);

}  // namespace ui
