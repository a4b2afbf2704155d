// Shortcut popups on QMenu, asked through the dialog service.
#include "platform/ui/popup.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/ui/dialog_service.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// Shows a shortcut menu and runs the action of the bar picked. Bars are gathered with add_bar(),
// and each way of showing the popup works out a screen point and ends in open(). That asks the
// responder first and puts up a real QMenu only if no answer came and showing is allowed.
// run_bar() then checks the number and runs the action, while running_bar holds that number for
// chosen_bar() to read. Bars count from 1, and 0 means that nothing was chosen.
constexpr const char* kSeparator = "\\-";

int running_bar = 0;

QSizeF cell_size() {
    ensure_toolkit();
    QFontMetricsF metrics(main_window().widget()->font());
    return {metrics.averageCharWidth(), metrics.height()};
}

}  // namespace

// Rounds down so that only whole cells count: an area 600 high with cells of 16 has 37 rows.
Cell main_window_cells() {
    const QSizeF cell = cell_size();
    const QRect area = main_window().area();
    return {int(std::floor(area.height() / cell.height())),
            int(std::floor(area.width() / cell.width()))};
}

// Cells count from 0 at the area's top left. floor() matters above or left of it: 5 pixels above,
// with cells 16 high, is row -1, where a bare cast would give 0.
Cell mouse_cell() {
    const QSizeF cell = cell_size();
    const QPoint at = QCursor::pos() - main_window().area().topLeft();
    return {int(std::floor(at.y() / cell.height())), int(std::floor(at.x() / cell.width()))};
}

int chosen_bar() {
    return running_bar;
}

// Returns the new bar's number, which is its position from 1. Separators take a number too.
int Popup::add_bar(std::string prompt, std::function<void()> action, bool enabled, bool checked) {
    bars_.push_back({std::move(prompt), std::move(action), enabled, checked});
    return int(bars_.size());
}

int Popup::show_at_mouse() {
    ensure_toolkit();
    QPoint at = QCursor::pos();
    return show_at(at.x(), at.y());
}

// Measures in the menu font, not the main window's: 2 rows of 16 pixels move the point down by 32.
// The result is held within the screen of the starting point, so an offset cannot carry it onto a
// neighbouring one.
ScreenPoint offset_in_popup_cells(ScreenPoint at, double rows, double columns) {
    ensure_toolkit();
    QFontMetricsF metrics(QApplication::font("QMenu"));
    QPoint p(at.x + int(std::lround(columns * metrics.averageCharWidth())),
             at.y + int(std::lround(rows * metrics.height())));
    QScreen* screen = QGuiApplication::screenAt(QPoint(at.x, at.y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        p.setX(std::clamp(p.x(), area.left(), area.right()));
        p.setY(std::clamp(p.y(), area.top(), area.bottom()));
    }
    return {p.x(), p.y()};
}

int Popup::show_near_mouse(double rows, double columns) {
    ensure_toolkit();
    const QPoint mouse = QCursor::pos();
    const ScreenPoint at = offset_in_popup_cells({mouse.x(), mouse.y()}, rows, columns);
    return show_at(at.x, at.y);
}

int Popup::show_at(int x, int y) {
    return open(x, y, std::nullopt, std::nullopt);
}

int Popup::show_at_cell(double row, double column) {
    const QSizeF cell = cell_size();
    const QPoint at =
        main_window().area().topLeft() +
        QPoint(int(std::lround(column * cell.width())), int(std::lround(row * cell.height())));
    // The cell goes along with the pixel point so that the request carries the position as the
    // caller gave it.
    return open(at.x(), at.y(), row, column);
}

int Popup::open(int x, int y, std::optional<double> row, std::optional<double> column) {
    if (bars_.empty()) return 0;
    DialogRequest request{.kind = DialogKind::Popup,
                          .text = name_,
                          .row = row,
                          .column = column,
                          .highlighted = highlighted_};
    for (const Bar& b : bars_) request.bars.push_back({b.prompt, b.enabled, b.checked});
    int chosen = 0;
    // An answer replaces the menu altogether. With no answer and nothing to be shown, chosen stays
    // 0.
    if (auto answer = ask_responder(request))
        chosen = answer->code;
    else if (!shows_nothing())
        chosen = choose(x, y);
    // An answer's code is checked like a click: a number out of range, a separator or a disabled
    // bar gives 0.
    return run_bar(chosen) ? chosen : 0;
}

bool Popup::run_bar(int number) const {
    if (number < 1 || number > bar_count()) return false;
    const Bar& b = bars_[size_t(number - 1)];
    if (b.prompt == kSeparator || !b.enabled) return false;
    if (b.action) {
        // Remembers the outer number and puts it back even if the action throws. If bar 2's action
        // opens another popup and bar 5 is picked there, chosen_bar() gives 5 inside and 2 again
        // afterwards.
        struct Running {
            int outer = running_bar;
            ~Running() { running_bar = outer; }
        } running;
        running_bar = number;
        dispatch(b.action);
    }
    return true;
}

// Returns one action per bar, separators included, so that index i is always bar i + 1; choose()
// relies on this.
std::vector<QAction*> Popup::add_to(QMenu& menu) const {
    std::vector<QAction*> actions;
    for (const Bar& b : bars_) {
        if (b.prompt == kSeparator) {
            actions.push_back(menu.addSeparator());
            continue;
        }
        QAction* a = menu.addAction(qt_caption(b.prompt));
        a->setEnabled(b.enabled);
        // Must precede setChecked(), which Qt ignores on an action that is not checkable.
        a->setCheckable(b.checked);
        a->setChecked(b.checked);
        actions.push_back(a);
    }
    return actions;
}

int Popup::choose(int x, int y) const {
    ensure_toolkit();
    QMenu menu;
    if (!font_name_.empty()) menu.setFont(QFont(qt_text(font_name_), font_points_));
    std::vector<QAction*> actions = add_to(menu);
    // A highlighted number that fits no bar is ignored, and so is a separator or a disabled bar
    // once the menu is about to show.
    if (highlighted_ >= 1 && highlighted_ <= int(actions.size()))
        QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                         [&menu, at = actions[size_t(highlighted_ - 1)]] {
                             if (!at->isSeparator() && at->isEnabled()) menu.setActiveAction(at);
                         });
    // Blocks until the menu closes and gives null when it is dismissed, which ends in 0. The
    // actions belong to the local menu, so they are compared before it goes.
    QAction* chosen = menu.exec(QPoint(x, y));
    for (size_t i = 0; i < actions.size(); ++i)
        if (chosen && actions[i] == chosen) return int(i) + 1;
    return 0;
}

}  // namespace ui
