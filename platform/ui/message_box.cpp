// Message boxes on QMessageBox: buttons, icon, default button, the time-out
// with its count-down, and the route through the dialog service.
#include "platform/ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// Turns a numeric type into a message box and the user's choice back into a result number. The
// type packs separate bit groups, which buttons_of, default_index and icon_of each mask out for
// themselves. message_box asks the responder first, then gives the default answer when nothing may
// be shown, and otherwise runs show_box, which blocks until a button, a close or the time-out ends
// it.
struct ButtonDef {
    int result;
    QMessageBox::StandardButton button;
};

std::vector<ButtonDef> buttons_of(int type) {
    // The low four bits choose the buttons; values without a case get OK alone. Type 292 is 256 +
    // 32 + 4: Yes and No, the question icon, and the second button as default.
    switch (type & 15) {
        case 1:
            return {{1, QMessageBox::Ok}, {2, QMessageBox::Cancel}};
        case 2:
            return {{3, QMessageBox::Abort}, {4, QMessageBox::Retry}, {5, QMessageBox::Ignore}};
        case 3:
            return {{6, QMessageBox::Yes}, {7, QMessageBox::No}, {2, QMessageBox::Cancel}};
        case 4:
            return {{6, QMessageBox::Yes}, {7, QMessageBox::No}};
        case 5:
            return {{4, QMessageBox::Retry}, {2, QMessageBox::Cancel}};
        default:
            return {{1, QMessageBox::Ok}};
    }
}

size_t default_index(int type, size_t count) {
    // 512 wins over 256. An index past the last button falls back to the first: 513 asks for the
    // third of two buttons and gets OK.
    size_t i = (type & 512) ? 2 : (type & 256) ? 1 : 0;
    return i < count ? i : 0;
}

QMessageBox::Icon icon_of(int type) {
    switch (type & 0x70) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;
        case 64:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The title with the whole seconds left, rounded up.
QString counting_title(const QString& title, int64_t left_ms) {
    // 4001 ms shows 5, 4000 ms shows 4.
    return QString("%1 (%2)").arg(title).arg((left_ms + 999) / 1000);
}

int show_box(const std::string& text, int type, const std::string& title, int timeout_ms) {
    QMessageBox box;
    box.setText(qt_text(text));
    QString caption = qt_text(title.empty() ? main_window().caption() : title);
    box.setWindowTitle(caption);
    box.setIcon(icon_of(type));
    auto defs = buttons_of(type);
    std::vector<QAbstractButton*> made;
    for (auto& d : defs) made.push_back(box.addButton(d.button));
    // made and defs share their order, so one index serves both here and when the clicked button
    // is looked up.
    box.setDefaultButton(static_cast<QPushButton*>(made[default_index(type, defs.size())]));
    if (type & 4096) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    bool timed_out = false;
    const int64_t start = clock_ms();
    ClockAlarm tick([&] {
        // Measured from the start each time, so late ticks don't add up.
        const int64_t left = timeout_ms - (clock_ms() - start);
        if (left <= 0) {
            timed_out = true;
            box.done(0);
            return;
        }
        box.setWindowTitle(counting_title(caption, left));
        // Waits until the next whole second: with 3400 ms left it takes 3399 % 1000 + 1 = 400,
        // then full steps of 1000.
        tick.start(std::min<int64_t>(left, (left - 1) % 1000 + 1));
    });
    // Zero or a negative time-out starts no alarm, and the box waits for the user.
    if (timeout_ms > 0) {
        box.setWindowTitle(counting_title(caption, timeout_ms));
        tick.start(std::min(timeout_ms, (timeout_ms - 1) % 1000 + 1));
    }
    {
        rt::EventLoopScope scope;
        box.exec();
    }
    // Tested before the buttons, because a timed-out box has no clicked button and would otherwise
    // be answered as if closed.
    if (timed_out) return -1;
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return defs[i].result;
    // Closed by Escape or the close box: Cancel where there is one, else the default.
    for (auto& d : defs)
        if (d.result == 2) return 2;
    return defs[default_index(type, defs.size())].result;
}

}  // namespace

int default_answer(int type) {
    auto defs = buttons_of(type);
    // For type 292 this is 7, the result of No.
    return defs[default_index(type, defs.size())].result;
}

int message_box(const std::string& text, int type, const std::string& title, int timeout_ms) {
    DialogRequest request{.kind = DialogKind::Box,
                          .text = text,
                          .type = type,
                          .title = title,
                          .timeout_ms = timeout_ms};
    // The responder comes before the shows_nothing() test, so it can answer even when no box may
    // appear. Its code is returned as it is, without a check against the buttons of the type.
    if (auto answer = ask_responder(request)) return answer->code;
    if (shows_nothing()) return default_answer(type);
    return show_box(text, type, title, timeout_ms);
}

}  // namespace ui
