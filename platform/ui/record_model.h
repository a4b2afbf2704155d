// The records of a work area's table as a model for Qt's views, read as they
// are shown.
//
// Rows are the records the table's order (with its tag's filter) and the
// deleted setting give, from the top, read a batch at a time when the view
// asks for more; each read puts the record pointer back where it was. Rows
// once read are kept: when the table is closed (or another one takes its
// alias), the view keeps showing what it read and nothing more is read.
// Each column shows a field or an expression (see ColumnReader). With marks,
// a first column holds each record's deletion mark ("■") and the row headers
// its record number.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace table {
class Table;
}

namespace ui {

struct RecordLayout {
    std::string alias{};                 // the table's; empty: no table, no rows
    std::vector<std::string> sources{};  // per column: a field or an expression
    std::vector<QString> titles{};       // per column
    bool marks = false;
};

class RecordModel : public QAbstractTableModel {
public:
    explicit RecordModel(QObject* parent = nullptr);

    // Drops the rows read, takes the layout and reads the first batch.
    void reset(RecordLayout layout);
    void set_title(int column, const QString& title);
    // The owner's say on the look of a cell (by its row) and of a column's
    // header, per Qt role; an empty QVariant leaves the view's own. Columns
    // count from the first that shows a source.
    using CellLook = std::function<QVariant(int row, int column, int role)>;
    using HeaderLook = std::function<QVariant(int column, int role)>;
    void set_look(CellLook cells, HeaderLook headers);
    // The looks changed: the views paint them again.
    void look_changed();
    // The record shown in a row; 0 when that row was not read.
    uint32_t record_of_row(int row) const;
    // The row of the record the pointer is on, reading on until it is found;
    // -1 at the end of the table or when the table is gone.
    int current_row();
    // Moves the record pointer to the record of a row.
    void move_pointer(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Row {
        uint32_t recno = 0;
        bool deleted = false;
        std::vector<QString> cells;
    };
    // The table while it is still the one the rows came from.
    table::Table* table() const;
    void read_batch();
    int first_column() const { return layout_.marks ? 1 : 0; }

    RecordLayout layout_;
    CellLook cell_look_;
    HeaderLook header_look_;
    table::Table* table_ = nullptr;  // identity only; read through table()
    std::vector<Row> rows_;
    bool complete_ = true;
    bool reading_ = false;
};

}  // namespace ui
