// The start of an application built on the framework: the toolkit's start
// (ui::run_application) with the framework's rules in force, so that an error
// no object handles runs the application's global error command as the
// framework runs it (error_command.h).
#pragma once

#include <functional>

namespace basedat {

// As ui::run_application, after install_error_command().
int run_application(int argc, char** argv, const std::function<void()>& start);

// Makes the run time run its global error command through run_error_command:
// the command's answer is the error's resolution (close-form goes on as
// continue, there being no form to close); a command that cannot run leaves
// the error to the box.
void install_error_command();

}  // namespace basedat
