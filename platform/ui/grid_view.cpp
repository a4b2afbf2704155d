/*
 * Paints in an order that counts: the grid syncs its row first, then the cells are drawn, then the
 * frame, which the cells would otherwise cover.
 */
#include "platform/ui/grid_view.h"

#include <QPainter>
#include <cmath>

#include "platform/ui/grid.h"

namespace ui {

void GridView::paintEvent(QPaintEvent* event) {
    if (grid_) grid_->follow_pointer();
    QTableView::paintEvent(event);
    const int width = grid_ ? int(std::lround(grid_->number(Prop::HighlightRowLineWidth))) : 0;
    const int row = currentIndex().row();
    if (width <= 0 || row < 0) return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), width));
    const int top = rowViewportPosition(row);
    // Less 1 each way, a one-pixel line stays inside the row.
    painter.drawRect(QRect(0, top, viewport()->width() - 1, rowHeight(row) - 1));
}

}  // namespace ui
