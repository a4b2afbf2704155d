// The window system's activation of the application's windows: a window made
// the active one, or the application left for another one (nullptr), each
// with the window activation and deactivation events Qt sends for it.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QtGlobal>

namespace ui_test {

inline void activate_window(QWidget* window) {
    QApplication::processEvents();  // activations the window system still owes go first
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

inline void leave_application() {
    activate_window(nullptr);
}

}  // namespace ui_test
