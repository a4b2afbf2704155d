// Shortcut popups on QMenu.
#include "platform/ui/popup.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

int Popup::add_bar(std::string prompt, std::function<void()> action, bool enabled, bool checked) {
    bars_.push_back({std::move(prompt), std::move(action), enabled, checked});
    return int(bars_.size());
}

int Popup::show_at_mouse() {
    ensure_toolkit();
    QPoint at = QCursor::pos();
    return show_at(at.x(), at.y());
}

int Popup::show_at(int x, int y) {
    if (bars_.empty()) return 0;
    ensure_toolkit();
    QMenu menu;
    std::vector<QAction*> actions;
    for (const Bar& b : bars_) {
        if (b.prompt == "\\-") {
            actions.push_back(menu.addSeparator());
            continue;
        }
        QAction* a = menu.addAction(qt_caption(b.prompt));
        a->setEnabled(b.enabled);
        a->setCheckable(b.checked);
        a->setChecked(b.checked);
        actions.push_back(a);
    }
    QAction* chosen = menu.exec(QPoint(x, y));
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] != chosen || !chosen) continue;
        if (bars_[i].action) dispatch(bars_[i].action);
        return int(i) + 1;
    }
    return 0;
}

}  // namespace ui
