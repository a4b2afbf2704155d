// Appending and removing rows, column reads and the guarded requery.
#include "class/basedat/jcombobox_rows.h"

#include <algorithm>

#include "platform/ui/binding.h"

namespace basedat::list_rows {

namespace {

// Changes a box's rows along two paths: a row-source array is grown in place and the list filled
// again from it, while a list filled item by item gets its texts directly. addlistrow and the
// guarded requery go through ListOperations, so a subclass's override runs. add_missing changes
// the array alone and does not requery.
constexpr size_t kMaxItems = 8;
constexpr int kRowSourceNone = 0;
constexpr int kRowSourceArray = 5;

int row_source_type(const ui::ListControl& box) {
    return int(box.number(ui::Prop::RowSourceType));
}

// The array the row source names; null when it names none.
rt::ArrayRef source_array(const ui::ListControl& box) {
    std::optional<rt::Value> v = ui::read_source(box, box.text(ui::Prop::RowSource));
    // Without an array the result is null, and both callers then leave the box as it is.
    if (!v || v->kind() != rt::Kind::Array || v->is_null()) return nullptr;
    return v->as_array();
}

std::string as_text(const rt::Value& v) {
    return v.is_text() ? v.as_text() : rt::canonical_text(v);
}

}  // namespace

void addlistrow(ui::ListControl& box, ListOperations& ops, const std::vector<rt::Value>& items) {
    if (items.empty()) return;
    const size_t count = std::min(items.size(), kMaxItems);
    if (row_source_type(box) == kRowSourceArray) {
        rt::ArrayRef a = source_array(box);
        if (!a) return;
        const size_t width = a->two_dimensional() ? a->cols() : 1;
        a->redimension(a->rows() + 1, a->cols());
        // Items beyond the array's width are dropped: three items on a two-column array store two,
        // and a one-dimensional array takes only the first.
        for (size_t k = 1; k <= std::min(count, width); ++k)
            (a->two_dimensional() ? a->at(a->rows(), k) : a->at(a->rows())) = items[k - 1];
        ops.Requery();
    } else if (row_source_type(box) == kRowSourceNone) {
        ops.AddListItem(as_text(items[0]), 0, 1);
        // The count after the add serves as the new row's number: a list that had four rows gets
        // its further columns in row 5.
        const int row = box.list_count();
        // A ColumnCount of 0 counts as one column, so the loop below adds nothing.
        const size_t columns = size_t(std::max(1, int(box.number(ui::Prop::ColumnCount))));
        for (size_t k = 2; k <= std::min(count, columns); ++k)
            ops.AddListItem(as_text(items[k - 1]), row, int(k));
    }
}

void add_list_item(ui::ListControl& box, const std::string& text, int row, int column) {
    if (row == 0) {
        box.add_item(text);
    } else {
        box.set_list(row, column, text);
    }
}

// Rows go from the last to the first, so those still waiting keep their numbers.
void removeallitems(ui::ListControl& box) {
    if (row_source_type(box) != kRowSourceNone) return;
    while (box.list_count() > 0) box.remove_item(box.list_count());
}

rt::Value getcolumnvalue(const ui::ListControl& box, int column) {
    return box.row_value(int(box.number(ui::Prop::ListIndex)), column);
}

bool add_missing(ui::ListControl& box, const rt::Value& value) {
    rt::ArrayRef a = source_array(box);
    if (!a || !a->two_dimensional()) return false;
    // A BoundColumn of 0 is taken as column 1; one beyond the array's width adds nothing.
    const size_t bound = size_t(std::max(1, int(box.number(ui::Prop::BoundColumn))));
    if (bound > a->cols()) return false;
    if (a->scan(value, {.column = bound}) != 0) return false;
    a->redimension(a->rows() + 1, a->cols());
    a->at(a->rows(), bound) = value;
    return true;
}

void requery_guarded(ui::ListControl& box, ListOperations& ops) {
    box.set_property("lrequery", rt::Value(true));
    ops.Requery();
    box.set_property("lrequery", rt::Value(false));
}

}  // namespace basedat::list_rows
