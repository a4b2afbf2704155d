// The application: starting the toolkit, the main window and the main loop.
#pragma once

#include <functional>

namespace ui {

// Starts the toolkit, shows the main window, runs start() and then the event
// loop until quit() is called or the main window closes; gives the exit code.
// When start() has called quit() already, the loop does not run.
int run_application(int argc, char** argv, const std::function<void()>& start);

// Ends the main loop (or keeps it from starting) with this exit code.
void quit(int exit_code = 0);
// How often quit() has been called, for code that watches the loop's end.
int quit_requests();

}  // namespace ui
