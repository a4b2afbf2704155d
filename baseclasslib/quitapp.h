// The application's ends: quitapp, the orderly end that asks when it should
// and hands the work to the quit timer on the main window, and quit_all, the
// forced end that quits the run time at once.
#pragma once

#include "platform/runtime/value.h"

namespace baseclasslib {

// tnnoask is the question level: a logical true or anything that is not a
// number means 0 (ask nothing); from 1 on it asks while the application runs
// normally, from 2 on with the long warning when more than one form is open.
void quitapp(const rt::Value& tnnoask = rt::Value(false));

void quit_all();

// Registers quitapp and quit_all as procedures by those names.
void register_shutdown_procedures();

}  // namespace baseclasslib
