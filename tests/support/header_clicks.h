// Clicks on a grid's column headers as the user makes them, sent to the
// header view's viewport.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTableView>

#include "platform/ui/grid.h"
#include "tests/support/mouse_clicks.h"

namespace ui_test {

inline QHeaderView* header_view(ui::Grid& grid) {
    return static_cast<QTableView*>(grid.widget())->horizontalHeader();
}

// A point inside the header of the column (0-based), once the view has laid
// its header out.
inline QPoint header_point(ui::Grid& grid, int column) {
    QApplication::processEvents();
    QHeaderView* h = header_view(grid);
    return {h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2};
}

inline void click_header(ui::Grid& grid, int column) {
    left_click(header_view(grid)->viewport(), header_point(grid, column));
}

// A double click as the toolkit reports it: press, release, double click, release.
inline void double_click_header(ui::Grid& grid, int column) {
    QWidget* area = header_view(grid)->viewport();
    const QPointF at = header_point(grid, column);
    left_click(area, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, area->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, at, area->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &release);
}

inline void right_click_header(ui::Grid& grid, int column) {
    QWidget* area = header_view(grid)->viewport();
    QPoint at = header_point(grid, column);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &menu);
}

}  // namespace ui_test
