// Message boxes on QMessageBox, with the test responder and the time-out.
#include "platform/ui/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "platform/ui/main_window.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

BoxResponder& responder() {
    static BoxResponder r;
    return r;
}

struct ButtonDef {
    int result;
    QMessageBox::StandardButton button;
};

std::vector<ButtonDef> buttons_of(int type) {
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
    size_t i = (type & 512) ? 2 : (type & 256) ? 1 : 0;
    return i < count ? i : 0;
}

bool headless() {
    QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

}  // namespace

int default_answer(int type) {
    auto defs = buttons_of(type);
    return defs[default_index(type, defs.size())].result;
}

void set_box_responder(BoxResponder r) {
    responder() = std::move(r);
}

int message_box(const std::string& text, int type, const std::string& title, int timeout_ms) {
    if (responder()) return responder()(BoxRequest{text, type, title, timeout_ms});
    ensure_toolkit();
    if (headless()) return default_answer(type);
    QMessageBox box;
    box.setText(qt_text(text));
    box.setWindowTitle(qt_text(title.empty() ? main_window().caption() : title));
    int icon = type & 0x70;
    box.setIcon(icon == 16   ? QMessageBox::Critical
                : icon == 32 ? QMessageBox::Question
                : icon == 48 ? QMessageBox::Warning
                : icon == 64 ? QMessageBox::Information
                             : QMessageBox::NoIcon);
    auto defs = buttons_of(type);
    std::vector<QAbstractButton*> made;
    for (auto& d : defs) made.push_back(box.addButton(d.button));
    box.setDefaultButton(static_cast<QPushButton*>(made[default_index(type, defs.size())]));
    if (type & 4096) box.setWindowModality(Qt::ApplicationModal);
    bool timed_out = false;
    QTimer timer;
    if (timeout_ms > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timed_out = true;
            box.done(0);
        });
        timer.start(timeout_ms);
    }
    box.exec();
    if (timed_out) return -1;
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return defs[i].result;
    // Closed by Escape or the close box: Cancel where there is one, else the default.
    for (auto& d : defs)
        if (d.result == 2) return 2;
    return defs[default_index(type, defs.size())].result;
}

}  // namespace ui
