// The wait window on a frameless tool window, with an application-wide event
// filter that ends it on a key press or click.
#include "platform/ui/wait_window.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <cmath>

#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// Ends the window (or the wait for it) on the next key press or click.
class InputWatch : public QObject {
public:
    // The loop of the timed wait now running, or null when none is. It points at a local of
    // wait_for_input, which sets it and puts the former value back.
    QEventLoop* loop = nullptr;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            // Qt sends this in place of the second press of a quick pair, so without it that click
            // would go unnoticed.
            case QEvent::MouseButtonDblClick:
                if (loop) {
                    // Quitting only ends the wait; wait_window hides the label once wait_for_input
                    // has returned.
                    loop->quit();
                    return true;  // the waiting window takes the key or click
                }
                // Nobody waits here, so the window goes and the key or click still reaches its
                // target.
                clear_wait_window();
                return false;
            default:
                return false;
        }
    }
};

struct WaitState {
    // Turns null if the label is deleted, and show_window then builds a new one.
    QPointer<QLabel> window;
    InputWatch watch;
    // True while the filter is on the application, so that it is installed and removed once per
    // showing.
    bool watching = false;
};

WaitState& state() {
    static WaitState* s = new WaitState;  // Qt objects must not outlive the application
    return *s;
}

QString lines_of(const std::string& text) {
    QString s = qt_text(text);
    // Pairs go first; otherwise "a\r\nb" would end up with two line breaks instead of one.
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

// Gives a global position. Row and column count only when both are set, and then win over centred;
// with neither choice the label goes to the top right corner.
QPoint place_of(QLabel& label, const WaitOptions& o) {
    QWidget* main = main_window().widget();
    QRect area(main->mapToGlobal(QPoint(0, 0)), main->size());
    QSize size = label.sizeHint();
    if (o.row && o.column) {
        // Rows and columns are character cells of the main window's font: with an average width of
        // 7.2, column 10 lies 72 pixels from the left edge.
        QFontMetricsF cell(main->font());
        return area.topLeft() + QPoint(int(std::lround(*o.column * cell.averageCharWidth())),
                                       int(std::lround(*o.row * cell.height())));
    }
    if (o.centred) return area.center() - QPoint(size.width() / 2, size.height() / 2);
    const int margin = 4;
    // QRect::right() is one less than left plus width, hence the 1. In an area from 0, 800 wide, a
    // label of 100 starts at 799 + 1 - 100 - 4 = 696.
    return QPoint(area.right() + 1 - size.width() - margin, area.top() + margin);
}

void show_window(const std::string& text, const WaitOptions& o) {
    WaitState& s = state();
    if (!s.window) {
        s.window = new QLabel;
        s.window->setObjectName("wait_window");
        // Together with WA_ShowWithoutActivating these flags leave the keyboard focus in the
        // window the user is working in.
        s.window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                 Qt::WindowDoesNotAcceptFocus);
        s.window->setAttribute(Qt::WA_ShowWithoutActivating);
        s.window->setFrameStyle(QFrame::Box | QFrame::Plain);
        s.window->setMargin(6);
        s.window->setTextFormat(Qt::PlainText);
    }
    // The text is set before the label is placed, because place_of measures it by its size hint.
    s.window->setText(lines_of(text));
    s.window->adjustSize();
    s.window->move(place_of(*s.window, o));
    s.window->show();
    s.window->raise();
    if (!s.watching) {
        qApp->installEventFilter(&s.watch);
        s.watching = true;
    }
}

void wait_for_input(double seconds) {
    WaitState& s = state();
    QEventLoop loop;
    ClockAlarm ends([&] { loop.quit(); });
    // With zero or negative seconds no alarm is started, and only input ends the wait.
    if (seconds > 0) ends.start(std::llround(seconds * 1000));
    // Events handled inside exec may begin another timed wait. Each call puts back the loop it
    // found, so the watch is not left pointing at a loop that is gone.
    QEventLoop* outer = s.watch.loop;
    s.watch.loop = &loop;
    {
        rt::EventLoopScope scope;
        loop.exec();
    }
    s.watch.loop = outer;
}

}  // namespace

// Without seconds the call returns at once and the window stays up until input or
// clear_wait_window ends it; with seconds it blocks until the time is over or input comes.
void wait_window(const std::string& text, const WaitOptions& options) {
    // 1.5 seconds become 1500; -1 tells the responder that no time was given.
    int ms = options.seconds ? int(std::lround(*options.seconds * 1000)) : -1;
    DialogRequest request{.kind = DialogKind::Wait,
                          .text = text,
                          .timeout_ms = ms,
                          .row = options.row,
                          .column = options.column,
                          .centred = options.centred};
    // The responder is asked first, so it gets the request even when nothing is to be shown.
    if (ask_responder(request) || shows_nothing()) return;
    show_window(text, options);
    if (!options.seconds) return;
    wait_for_input(*options.seconds);
    clear_wait_window();
}

void clear_wait_window() {
    if (ask_responder(DialogRequest{.kind = DialogKind::WaitClear})) return;
    WaitState& s = state();
    if (s.watching) {
        qApp->removeEventFilter(&s.watch);
        s.watching = false;
    }
    // The label is only hidden, and the next show_window uses it again.
    if (s.window) s.window->hide();
}

}  // namespace ui
