// For tests that show forms modally after a test that ended the application:
// the toolkit then ends every new event loop at once, until its main loop
// has run again. Runs the main loop for one turn, so that modal forms wait.
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include "platform/ui/toolkit.h"

namespace ui_test {

inline void allow_modal_loops() {
    ui::ensure_toolkit();
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace ui_test
