// The wait on an application-wide event filter that swallows the first key
// press or click and ends the nested loop.
#include "platform/ui/input_wait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>

#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

class InputTaker : public QObject {
public:
    TakenInput taken;
    QEventLoop* loop = nullptr;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only the first input is taken; whatever follows while the filter is still installed goes
        // on to its window.
        if (taken.kind != TakenInput::Kind::None) return false;
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                KeyPress press =
                    translate_key(key->key(), int(key->modifiers()), std_text(key->text()));
                // Code 0 is a lone modifier or a key without a code: it passes on and the wait
                // continues.
                if (press.code == 0) return false;
                taken = {TakenInput::Kind::Key, press};
                break;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                taken = {TakenInput::Kind::Click, {}};
                break;
            default:
                return false;
        }
        // No loop exists while take_input handles the pending events, so there the filled taken
        // field alone reports the input.
        if (loop) loop->quit();
        return true;
    }
};

}  // namespace

TakenInput take_input(int timeout_ms) {
    ensure_toolkit();
    InputTaker taker;
    // The filter has to be in place before the pending events run, or a key already queued would
    // reach its window instead of ending the wait.
    qApp->installEventFilter(&taker);
    process_events();
    if (taker.taken.kind == TakenInput::Kind::None && timeout_ms > 0) {
        QEventLoop loop;
        ClockAlarm ends([&] { loop.quit(); });
        ends.start(timeout_ms);
        // Set before exec, so the filter can end the loop; when the alarm ends it, taken keeps
        // Kind::None.
        taker.loop = &loop;
        rt::EventLoopScope scope;
        loop.exec();
        taker.loop = nullptr;
    }
    qApp->removeEventFilter(&taker);
    return taker.taken;
}

}  // namespace ui
