// Creates the Qt application on first use when no one else did, gives the
// run time its default error box where it has no handler, lets windows draw
// while a lock is awaited and notes a run without a display.
#include "platform/ui/toolkit.h"

#include <QApplication>
#include <clocale>
#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/settings.h"
#include "platform/table/lock_retry.h"
#include "platform/ui/message_box.h"

namespace ui {

namespace {

// An error nobody handles: Abort cancels the running code, Retry runs the
// failing call again, Ignore goes on after it.
rt::Resolution error_box(const rt::Error& e) {
    std::string text =
        e.message + "\n" + e.method + (e.line ? ", line " + std::to_string(e.line) : "");
    switch (message_box(text, 2 + 48, "Error " + std::to_string(e.number))) {
        case 4:
            return rt::Resolution::Retry;
        case 5:
            return rt::Resolution::Continue;
        default:
            return rt::Resolution::Cancel;
    }
}

// A platform that draws nowhere is a run without a display; noted once, when
// the toolkit is first met, so a test may change the mode afterwards.
void note_display() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") rt::run_modes().headless = true;
}

}  // namespace

void ensure_toolkit() {
    // A handler set before (a harness's own) stays in place.
    if (!rt::has_default_error_handler()) rt::set_default_error_handler(error_box);
    // Input waits: a click must not start other table work in the middle of this one.
    static bool lock_wait =
        (table::set_lock_wait_hook(
             [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }),
         true);
    (void)lock_wait;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "tavolix";
        static char* argv[] = {name, nullptr};
        // Lives to the end of the process: Qt's own globals are gone before static
        // destructors could delete it safely.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
    // Qt takes the user's locale for everything; numbers in files, keys and
    // texts of the language are always written and read with ".".
    static bool numeric_c = (std::setlocale(LC_NUMERIC, "C"), true);
    (void)numeric_c;
    note_display();
}

}  // namespace ui
