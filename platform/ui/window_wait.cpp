// The wait runs a nested event loop that ends when the window hides (a close
// hides it at once) or goes.
#include "platform/ui/window_wait.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/runtime/event_loop_scope.h"

namespace ui {

namespace {

class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void wait_until_closed(ToolWindow& window) {
    QPointer<QWidget> w = window.widget();
    if (!w) return;
    QEventLoop loop;
    HideWatch watch(loop);
    w->installEventFilter(&watch);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (window.is_open()) {
        rt::EventLoopScope scope;
        loop.exec();
    }
    if (w) w->removeEventFilter(&watch);
}

}  // namespace ui
