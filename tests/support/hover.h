// For test programs: the mouse coming over a widget or leaving it, as the
// window system reports it.
#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

namespace ui_test {

inline void hover(QWidget* widget, bool enter) {
    if (enter) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
}

}  // namespace ui_test
