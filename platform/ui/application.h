// The application: the toolkit's process-wide state and the main window.
#pragma once

#include <functional>

namespace ui {

// Starts the toolkit, makes the main window, runs start() and then the event
// loop until the main window closes or start() asks to quit; gives the exit code.
int run_application(int argc, char** argv, const std::function<void()>& start);

}  // namespace ui
