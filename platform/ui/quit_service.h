// The run time's quit: every event loop ends, then the process. Tests put a
// recorder in the place of the end, so that code which quits can be watched.
#pragma once

#include <functional>

namespace ui {

// Quits through the quit hook; returns only when the hook does (a recorder, or
// an end that was refused).
void quit_runtime();

// What quit_runtime does; nullptr puts the process's own end back.
using QuitHook = std::function<void()>;
void set_quit_hook(QuitHook hook);

}  // namespace ui
