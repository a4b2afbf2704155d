// Grid with Columns and Headers. ColumnCount makes or drops columns
// (Column1.., each with its Header1); RecordSource names the alias of the
// table or cursor whose records the rows show, in the table's order and by
// the deleted setting, read as they are shown (see RecordModel). Each column shows its ControlSource (a field or an
// expression), a column without one the field at its position; a grid with
// no columns gets one per field, headed by the field's name. The current row
// follows the record pointer when the grid is refreshed, and a row the user
// moves to moves the pointer to its record. RowHeight and HeaderHeight are in
// pixels; HeaderHeight 0 hides the headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/object.h"
#include "platform/ui/record_model.h"

class QTableView;

namespace ui {

namespace Prop {
inline constexpr PropName RecordSource{"RecordSource"};
inline constexpr PropName RowHeight{"RowHeight"};
inline constexpr PropName HeaderHeight{"HeaderHeight"};
}  // namespace Prop

class Column;

class Header : public Object {
public:
    Header();

protected:
    static const Descriptor& properties();
};

class Column : public Object {
public:
    Column();
    Header* header() const;

protected:
    static const Descriptor& properties();
};

class Grid : public Object {
public:
    Grid();
    std::vector<Column*> columns() const;
    int column_index(const Object& column) const;  // 0-based; -1 when not a column of this grid
    // The record shown in a row (0-based); 0 when out of range.
    uint32_t record_of_row(int row) const;

protected:
    static const Descriptor& properties();
    void member_added(Object& member) override;
    QWidget* member_area() const override { return nullptr; }
    bool focusable() const override { return true; }
    void on_refresh() override;

private:
    friend class Column;
    friend class Header;
    void load_rows();
    QPointer<QTableView> view_;
    QPointer<RecordModel> model_;  // the view's
    bool loading_ = false;
};

}  // namespace ui
