// The rows of the framework's combo and list boxes: appending a row, removing
// all rows, reading another column of the chosen row, adding a missing value
// to the row-source array, and the requery during which errors are ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/value.h"
#include "platform/ui/list_control.h"

namespace basedat {

// The operations of a box that a subclass may extend; the helpers below call
// them as the box's own.
class ListOperations {
public:
    virtual ~ListOperations() = default;
    // Fills the list again from its row source.
    virtual void Requery() = 0;
    // Puts the text into a column of a row (1-based); row 0 adds a new row
    // with the text in its first column.
    virtual void AddListItem(const std::string& text, int row, int column) = 0;
};

namespace list_rows {

// Up to eight items: into the columns of a new row of the row-source array
// (then a requery), or of a new row of a list filled item by item.
void addlistrow(ui::ListControl& box, ListOperations& ops, const std::vector<rt::Value>& items);
// The add-list-item operation of the boxes: row 0 adds a row.
void add_list_item(ui::ListControl& box, const std::string& text, int row, int column);
// Empties a list filled item by item; other lists stay as they are.
void removeallitems(ui::ListControl& box);
// The chosen row's entry in the column.
rt::Value getcolumnvalue(const ui::ListControl& box, int column);
// Adds the value as a new row of the two-dimensional row-source array when
// no entry of the bound column begins with it; true when it did.
bool add_missing(ui::ListControl& box, const rt::Value& value);
// Requeries with lrequery true, so that the box's Error ignores what fails.
void requery_guarded(ui::ListControl& box, ListOperations& ops);

}  // namespace list_rows
}  // namespace basedat
