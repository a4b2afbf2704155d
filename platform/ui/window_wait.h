// Waiting for a window opened without waiting (a browse or editor window)
// until the user or code closes it; events go on meanwhile.
#pragma once

#include "platform/ui/tool_window.h"

namespace ui {

// Returns at once when the window is closed already.
void wait_until_closed(ToolWindow& window);

}  // namespace ui
