// Grid with Columns and Headers. ColumnCount makes or drops columns
// (Column1.., each with its Header1); RecordSource names the alias of the
// table or cursor whose records the rows show, in the table's order and by
// the deleted setting, read as they are shown (see RecordModel). Each column shows its
// ControlSource (a field or an expression), a column without one the field at its position; a grid
// with no columns gets one per field, headed by the field's name. The current row follows the
// record pointer when the grid is refreshed, and a row the user moves to moves the pointer to its
// record. RowHeight and HeaderHeight are in pixels; HeaderHeight 0 hides the headers.
//
// A column's header is made by the class its HeaderClass names, when the
// column joins its grid and again when HeaderClass changes; the columns that
// ColumnCount makes, and those of a grid without columns, are of the class its
// MemberClass names. A left click on a
// header in the view raises the header's Click, and its code can keep the
// view's own handling of the click from running (no_default); a right click
// raises the header's RightClick, a double click its DblClick. While AllowCellSelection is off, no
// cell control takes the focus.
//
// When code moves the record pointer, the current row follows it the next
// time the grid is painted or its current row is read. A column may hold
// several controls; CurrentControl names the one its cells show. Its row
// colour rules (DynamicBackColor, DynamicForeColor, see row_rule.h) are
// evaluated per painted row; a column that is not Sparse draws its control's
// colours and picture (an image's, or that of the first image inside the
// control) per painted row, reading its BackStyle then, with the row's record
// current. A press on a cell of such a column makes the cell current and
// raises its control's MouseDown. Moving to another cell raises the grid's
// BeforeRowColChange with the column left, then AfterRowColChange with the
// column reached (1-based).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/member_classes.h"
#include "platform/ui/object.h"
#include "platform/ui/record_model.h"

class QMouseEvent;
class QTableView;

namespace ui {

namespace Prop {
inline constexpr PropName RecordSource{"RecordSource"};
inline constexpr PropName RowHeight{"RowHeight"};
inline constexpr PropName HeaderHeight{"HeaderHeight"};
inline constexpr PropName CurrentControl{"CurrentControl"};
inline constexpr PropName DynamicBackColor{"DynamicBackColor"};
inline constexpr PropName DynamicForeColor{"DynamicForeColor"};
inline constexpr PropName Highlight{"Highlight"};
inline constexpr PropName HighlightRowLineWidth{"HighlightRowLineWidth"};
inline constexpr PropName HighlightBackColor{"HighlightBackColor"};
inline constexpr PropName HighlightForeColor{"HighlightForeColor"};
inline constexpr PropName DeleteMark{"DeleteMark"};
inline constexpr PropName RecordMark{"RecordMark"};
inline constexpr PropName GridLines{"GridLines"};
inline constexpr PropName ScrollBars{"ScrollBars"};
inline constexpr PropName SplitBar{"SplitBar"};
inline constexpr PropName Optimize{"Optimize"};
inline constexpr PropName HeaderClass{"HeaderClass"};
inline constexpr PropName Sparse{"Sparse"};
inline constexpr PropName AllowCellSelection{"AllowCellSelection"};
inline constexpr PropName FontUnderline{"FontUnderline"};
}  // namespace Prop

// Where a point of a grid lies.
enum class GridPart { Outside, Header, Cell, RecordMark, Other };
struct GridHit {
    GridPart part = GridPart::Outside;
    int row = 0;     // 1-based among the rows shown; 0 for none
    int column = 0;  // 1-based; 0 for none
};

class Column;
class Header;

// Whether the object is a control in a column of a grid whose cell selection
// is off: such a control takes no focus.
bool cell_selection_refuses(const Object& object);

// The header classes a column can name ("Header" is the toolkit's own, names
// are case-blind); a later definition replaces one, an empty maker removes it.
using HeaderMaker = std::function<std::shared_ptr<Header>()>;
void define_header_class(std::string_view name, HeaderMaker make);

// The column classes a grid's MemberClass can name, alike ("Column" is the
// toolkit's own).
using ColumnMaker = std::function<std::shared_ptr<Column>()>;
void define_column_class(std::string_view name, ColumnMaker make);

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
    // The member CurrentControl names; nullptr when none.
    Object* current_control() const;

protected:
    static const Descriptor& properties();
    void member_added(Object& member) override;

private:
    friend class Grid;
    // Replaces the header by one of the class HeaderClass names; a class that
    // is not defined raises the class-definition error.
    void make_header();
};

class Grid : public Object {
public:
    Grid();
    ~Grid() override;
    std::vector<Column*> columns() const;
    int column_index(const Object& column) const;  // 0-based; -1 when not a column of this grid
    // The record shown in a row (0-based); 0 when out of range.
    uint32_t record_of_row(int row) const;
    // The current cell, 1-based (ActiveRow among all rows); 0 for none.
    int active_row();
    int active_column() const;

    // What lies at a point in pixels from the form's top left corner.
    GridHit hit_test(double x, double y) const;
    // Makes a shown cell current (1-based among the rows shown), moving the
    // record pointer to its record.
    void activate_cell(int row, int column);
    // Scrolls the rows by a page, down or up.
    void scroll_page(bool down);

    // Paints the colour rules, header pictures and fonts again.
    void refresh_looks();

    // Events, callable as methods.
    void before_row_col_change(int column);
    void after_row_col_change(int column);

protected:
    static const Descriptor& properties();
    void member_added(Object& member) override;
    QWidget* member_area() const override { return nullptr; }
    bool focusable() const override { return true; }
    void on_refresh() override;
    virtual void on_before_row_col_change(int) {}
    virtual void on_after_row_col_change(int) {}

private:
    friend class Column;
    friend class Header;
    friend class GridView;
    void load_rows();
    // Adds the column at a 0-based index, of the class MemberClass names; a
    // class that is not defined raises the class-definition error.
    Column* add_column(size_t index);
    // Puts the current row on the record the pointer is on.
    void follow_pointer();
    void show_look();
    // Runs read with the row's record current (0-based row), then puts the
    // pointer back; false when the row's record cannot be reached.
    bool with_row_current(int row, const std::function<void()>& read) const;
    QVariant cell_look(int row, int column, int role) const;
    QVariant cell_picture(const Object& control, int row) const;
    QVariant header_look(int column, int role) const;
    Header* header_at(const QPoint& at) const;
    // A press on a cell of a column that draws its control in every row makes
    // the cell current and is that control's MouseDown; true eats the press.
    bool cell_press(const QMouseEvent& press);
    bool header_event(QEvent* event);
    QPointer<QTableView> view_;
    QPointer<RecordModel> model_;  // the view's
    bool loading_ = false;
    // A left press on a header, held back until its release says whether the
    // view may have the click.
    std::unique_ptr<QEvent> held_press_;
    bool replaying_ = false;
};

}  // namespace ui
