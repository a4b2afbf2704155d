// The Qt view of a Grid: it brings the current row to the record pointer
// before it paints, and draws the line around the current row.
#pragma once

#include <QPointer>
#include <QTableView>

namespace ui {

class Grid;

class GridView : public QTableView {
public:
    explicit GridView(QWidget* parent = nullptr) : QTableView(parent) {}
    void set_grid(Grid* grid) { grid_ = grid; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Grid* grid_ = nullptr;  // the owner; the grid deletes this view with itself
};

}  // namespace ui
