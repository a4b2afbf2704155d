// A left click as the user makes it: a press and a release at a point of the
// widget, sent to it directly; or in a cell of a table view.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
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

// A left click in the middle of a cell of a table view.
inline void click_cell(QTableView* view, int row, int column) {
    left_click(view->viewport(), view->visualRect(view->model()->index(row, column)).center());
}

}  // namespace ui_test
