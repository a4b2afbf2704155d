// A left click as the user makes it: a press and a release at a point of the
// widget, sent to it directly.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ui_test {

inline void left_click(QWidget* w, QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace ui_test
