// The application's start, main loop and end.
#include "platform/ui/application.h"

#include <QApplication>
#include <memory>

#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/main_window.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {
bool g_quit = false;
int g_exit_code = 0;
int g_quit_requests = 0;
}  // namespace

void quit(int exit_code) {
    g_quit = true;
    ++g_quit_requests;
    g_exit_code = exit_code;
    if (QCoreApplication::instance()) QCoreApplication::exit(exit_code);
}

int quit_requests() {
    return g_quit_requests;
}

int run_application(int argc, char** argv, const std::function<void()>& start) {
    // A program that met the toolkit before (a test) keeps its application.
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    ensure_toolkit();
    main_window().set_visible(true);
    dispatch(start);
    if (g_quit) return g_exit_code;
    rt::EventLoopScope scope;
    return QApplication::exec();
}

}  // namespace ui
