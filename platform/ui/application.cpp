#include "platform/ui/application.h"

#include <QApplication>
#include <QMainWindow>

namespace ui {

int run_application(int argc, char** argv, const std::function<void()>& start) {
    QApplication app(argc, argv);
    QMainWindow main_window;
    main_window.resize(1024, 768);
    main_window.show();
    start();
    return app.exec();
}

}  // namespace ui
