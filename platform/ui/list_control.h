// ComboBox and ListBox: a list of rows from their row source and a Value.
//
// RowSourceType: 0 none (rows added by add_item), 1 value (RowSource is a
// comma list, filled ColumnCount values to a row), 2 alias (the records of
// that work area, its first ColumnCount fields), 5 array (RowSource names an
// array property, "Thisform.aItems", its columns by ColumnCount), 6 fields
// ("alias.field1,field2": those fields of the records). Records are the ones
// the table's order and the deleted setting show.
//
// Setting RowSourceType 0 empties the list.
//
// Each row has ColumnCount columns and an item id (0 unless set); ColumnWidths
// ("40,100") sizes them. A list box shows its columns side by side, a width
// of 0 hiding one (a column without a width takes 100 pixels, or the whole
// box when it is the only one), in rows of the font's list row height; a
// combo box shows the first column whose width is not 0. Value is the chosen
// row's BoundColumn text; for a numeric Value it is the row's position unless
// BoundTo is set, then the bound column's content as a number. ListIndex is
// the position. Each row may carry a picture, shown in the closed box too.
// ComboBox Style 0 is a drop-down combo, 2 a drop-down list; ReadOnly shows
// the value without letting the user change it. DisplayCount is the number of
// rows the open list shows (0: the toolkit's 7); open_list drops the list
// down as the box's button does.
//
// A list box reports a move of its row by the arrow, page, Home and End keys
// as the user's choice (Click), as a mouse click; it leaves letter keys to
// its KeyPress code and searches no row of its own for them.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/object.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

namespace Prop {
inline constexpr PropName RowSource{"RowSource"};
inline constexpr PropName RowSourceType{"RowSourceType"};
inline constexpr PropName ColumnWidths{"ColumnWidths"};
inline constexpr PropName BoundColumn{"BoundColumn"};
inline constexpr PropName BoundTo{"BoundTo"};
inline constexpr PropName ListIndex{"ListIndex"};
inline constexpr PropName DisplayCount{"DisplayCount"};
}  // namespace Prop

class ListControl : public Object {
public:
    void add_item(std::string_view text, int before = 0);  // before: 1-based position, 0 at the end
    void remove_item(int index);                           // 1-based
    void clear();
    int list_count() const { return int(items_.size()); }
    // The text of a row's column (both 1-based); empty when out of range.
    std::string list(int index, int column = 1) const;
    // Puts text into a row's column (both 1-based, up to ColumnCount).
    void set_list(int index, int column, std::string_view text);
    void set_picture(int index, std::string_view picture);
    // The id a row carries (1-based row); 0 out of range.
    int item_id(int index) const;
    void set_item_id(int index, int id);
    // Fills the list again from its row source.
    void requery();
    // The value the box takes for a row (1-based) with that column bound.
    rt::Value row_value(int index, int column) const;

protected:
    ListControl(BaseKind kind, QWidget* widget);
    // The rows a list shows through show_items and show_index: each kind
    // takes its table, from this one, once its widget side exists.
    static const Descriptor& properties();
    bool focusable() const override { return true; }
    // The widget side of the list.
    virtual void show_items() = 0;
    virtual void show_index(int index) = 0;  // 1-based, 0 none
    // One row changed, was inserted or was removed (1-based); the defaults
    // show every row again.
    virtual void show_row(int index);
    virtual void show_inserted(int index);
    virtual void show_removed(int index);
    int column_count() const;
    // The user chose a row (1-based).
    void user_chose(int index);
    // The text a row shows.
    std::string shown(int index) const;

    struct Item {
        std::vector<std::string> columns;
        std::string picture;
        int item_id = 0;
    };
    std::vector<Item> items_;

private:
    std::vector<std::vector<std::string>> source_rows() const;
    int shown_column() const;  // 1-based
    void select_from_value(const rt::Value& v);
    void slot_store_index(int index);
};

class ComboBox : public ListControl {
public:
    ComboBox();
    void open_list();
    bool list_open() const;
    // The text in the box's edit field: typed, or the chosen row's.
    std::string display_value() const;

protected:
    static const Descriptor& properties();
    bool qt_event(QEvent* event) override;
    void show_items() override;
    void show_index(int index) override;

private:
    QPointer<QComboBox> combo_;
};

class ListBox : public ListControl {
public:
    ListBox();

protected:
    static const Descriptor& properties();
    void show_items() override;
    void show_index(int index) override;
    void show_row(int index) override;
    void show_inserted(int index) override;
    void show_removed(int index) override;

private:
    void show_columns();
    void fill_row(QTreeWidgetItem& row, int index) const;
    QPointer<QTreeWidget> list_;
};

}  // namespace ui
