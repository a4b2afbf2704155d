// The run time's quit and its hook.
#include "platform/ui/quit_service.h"

#include <QCoreApplication>
#include <cstdlib>

#include "platform/ui/application.h"

namespace ui {

namespace {

void end_process() {
    // Ends the main loop and every loop nested in it, then the process, which
    // would otherwise go on after a modal form's loop.
    quit(0);
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
    std::exit(0);
}

QuitHook& hook() {
    static QuitHook h;
    return h;
}

}  // namespace

void quit_runtime() {
    QuitHook call = hook() ? hook() : QuitHook(end_process);
    call();
}

void set_quit_hook(QuitHook h) {
    hook() = std::move(h);
}

}  // namespace ui
