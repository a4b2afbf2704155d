// The shutdown handler: code that runs in the place of closing when the
// application is asked to end from outside (the main window's close box).
// Without one the request goes on as usual.
#pragma once

#include <functional>

namespace ui {

void set_shutdown_handler(std::function<void()> handler);
void clear_shutdown_handler();
bool has_shutdown_handler();

// Runs the handler for a shutdown request; false when there is none.
bool run_shutdown_handler();

}  // namespace ui
