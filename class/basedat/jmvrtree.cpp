// The folder browser: its settings, the layout of the two lists, their
// filling from the selects, the two choices, type-ahead and focus.
#include "class/basedat/jmvrtree.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "class/basedat/folder_queries.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/codepage.h"
#include "platform/table/table.h"
#include "platform/ui/form.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/metrics.h"
#include "proclib/safe_set_focus.h"

namespace basedat {

namespace {

// Stands in for a maxselectedcount below 1; the control's height still limits the path list.
constexpr int kUnlimitedPathRows = 1000;
constexpr int kFurtherColumnWidth = 100;
constexpr std::string_view kRootId = "    ";
constexpr std::string_view kFolderType = "FOLDER";

// The form's drawing lock set on or off for a scope; the form's lock as it
// was comes back at the end.
class LockSetting {
public:
    // Switching on takes one level only when none is held; switching off releases all levels.
    // Entered at depth 2 with on false, the form is unlocked twice, and the destructor locks it
    // twice to return to depth 2. Without a form both do nothing.
    LockSetting(ui::Object& object, bool on) : form_(object.form()) {
        if (!form_) return;
        depth_ = form_->lock_depth();
        if (on && depth_ == 0) form_->set(ui::Prop::LockScreen, rt::Value(true));
        if (!on) set_depth(0);
    }
    ~LockSetting() {
        if (form_) set_depth(depth_);
    }
    LockSetting(const LockSetting&) = delete;
    LockSetting& operator=(const LockSetting&) = delete;

private:
    // Relies on each write to LockScreen moving the depth by one, up for true and down for false;
    // a single write would not undo nested locks.
    void set_depth(int depth) {
        while (form_->lock_depth() > depth) form_->set(ui::Prop::LockScreen, rt::Value(false));
        while (form_->lock_depth() < depth) form_->set(ui::Prop::LockScreen, rt::Value(true));
    }
    ui::Form* form_;
    int depth_ = 0;
};

// The click handlers of both lists test the last key with this to tell moving from choosing. Codes
// 32 and 13, Space and Enter, must stay out, since the key handlers turn them into choices.
bool navigation_key(int code) {
    return code == 5 || code == 24 || code == 18 || code == 3 || code == 1 || code == 6;
}

int whole(const ui::Object& o, std::string_view property) {
    return int(number_of(o, property).value_or(0));
}

bool is_folder_type(const std::string& type) {
    return rt::upper(type).starts_with(kFolderType);
}

// Appends a row of column texts with its item id and picture.
void append_row(ui::ListBox& list, const std::vector<std::string>& columns, int item_id,
                const std::string& picture) {
    list.add_item(columns.empty() ? std::string() : columns.front());
    // The added row is taken to be the last one, so the list must not sort itself; columns count
    // from 1, hence columns[1] goes to column 2.
    const int row = list.list_count();
    for (size_t c = 1; c < columns.size(); ++c) list.set_list(row, int(c) + 1, columns[c]);
    list.set_item_id(row, item_id);
    list.set_picture(row, picture);
}

// The column widths given, with kFurtherColumnWidth for each further column.
std::string column_widths(const std::string& given, int columns) {
    // Counts the commas plus one: "1000,100" names two widths, so four columns give
    // "1000,100,100,100". Surplus widths are kept.
    int named = given.empty() ? 0 : int(std::count(given.begin(), given.end(), ',')) + 1;
    std::string widths = given;
    for (; named < columns; ++named)
        widths += (widths.empty() ? "" : ",") + std::to_string(kFurtherColumnWidth);
    return widths;
}

void take_columns(ui::ListBox& to, const ui::ListBox& from) {
    to.set(ui::Prop::ColumnCount, from.get(ui::Prop::ColumnCount));
    to.set(ui::Prop::ColumnWidths, from.get(ui::Prop::ColumnWidths));
}

}  // namespace

jmvrtree::jmvrtree() {
    add_class("jmvrtree");
    add_property("ctable", rt::Value(""));
    add_property("cfldlist", rt::Value(""));
    add_property("cexpr", rt::Value(".T."));
    add_property("cparentid_fld", rt::Value(""));
    add_property("ctype_fld", rt::Value(""));
    add_property("corder", rt::Value(1));
    add_property("ccolumnwidths", rt::Value("1000,100"));
    add_property("nitem_col", rt::Value(2));
    add_property("ntype_col", rt::Value(4));
    add_property("maxselectedcount", rt::Value(5));
    add_property("ntabspace", rt::Value(3));
    add_property("cparentid", rt::Value(""));
    add_property("citemid_fld", rt::Value(""));
    add_property("nparent_col", rt::Value(3));
    // From here an assignment to maxselectedcount refreshes the layout, which uses both lists, so
    // none may happen before they are created below.
    on_assign("maxselectedcount", [this](const rt::Value& v) { maxselectedcount_assign(v); });

    Selected = add_object<PathList>("Selected");
    Available = add_object<ContentsList>("Available");
    for (ui::ListBox* list :
         {static_cast<ui::ListBox*>(Selected), static_cast<ui::ListBox*>(Available)})
        list->move(0, 0, width(), 0);
    const auto image = [this](const char* name, const char* picture) {
        auto* i = add_object<ui::Image>(name);
        i->set(ui::Prop::Picture, rt::Value(picture));
        i->set_visible(false);
        return i;
    };
    FolderImage = image("FolderImage", "..\\bmps\\closed.bmp");
    ItemImage = image("ItemImage", "..\\bmps\\txt.bmp");
    OpenImage = image("OpenImage", "..\\bmps\\open.bmp");
}

void jmvrtree::openitem(const std::string&, const std::string&) {}

void jmvrtree::maxselectedcount_assign(const rt::Value& vNewVal) {
    set_property("maxselectedcount", vNewVal);
    Refresh();
}

// The first Refresh fills Available, then its first row is chosen as if clicked: a folder opens
// onto the path unless the last key was a navigation key, another row goes to openitem. With no
// rows the click handler stops at its range check.
bool jmvrtree::on_init() {
    Refresh();
    Available->set(ui::Prop::ListIndex, rt::Value(1));
    Available->click();
    return true;
}

void jmvrtree::on_refresh() {
    LockSetting unlocked(*this, false);
    const double row = ui::list_row_height(ui::font_of(*Selected));
    take_columns(*Selected, *Available);
    // The path list gets one row height per level, limited by maxselectedcount and by leaving two
    // row heights to Available. With 7 levels, a limit of 5, rows of 20 and a height of 200 it
    // takes min(100, 160) = 100; Available then starts 101 below the top of Selected.
    int most = whole(*this, "maxselectedcount");
    if (most < 1) most = kUnlimitedPathRows;
    double path_height = row * std::min(Selected->list_count(), most);
    path_height = std::max(0.0, std::min(path_height, height() - 2 * row));
    Selected->set_height(path_height);
    Available->set_top(Selected->top() + path_height + 1);
    Available->set_height(std::max(0.0, height() - Available->top()));
    resize();
}

jmvrtree::PathList::PathList() : control(ControlTraits{}) {
    add_class("PathList");
}

jmvrtree& jmvrtree::PathList::tree() const {
    return *static_cast<jmvrtree*>(parent());
}

void jmvrtree::PathList::on_click() {
    LockSetting locked(*this, true);
    if (navigation_key(ui::last_key())) return;
    const int chosen = int(number(ui::Prop::ListIndex));
    if (chosen < 1) return;
    // Rows go from the end upwards so that the remaining numbers stay valid: with four rows and
    // row 2 chosen, 4 and then 3 are removed. The chosen row is then the last, and Refresh reads
    // its folder.
    for (int row = list_count(); row > chosen; --row) remove_item(row);
    tree().Refresh();
    tree().Available->set(ui::Prop::ListIndex, rt::Value(0));
    proclib::SafeSetFocus(tree().Available);
}

void jmvrtree::PathList::on_key_press(int nKeyCode, int) {
    if (nKeyCode == 32 || nKeyCode == 13) click();
}

void jmvrtree::PathList::on_got_focus() {
    set(ui::Prop::ListIndex, rt::Value(list_count()));
}

void jmvrtree::PathList::on_lost_focus() {
    set(ui::Prop::ListIndex, rt::Value(0));
}

jmvrtree::ContentsList::ContentsList() : control(ControlTraits{}) {
    add_class("ContentsList");
}

jmvrtree& jmvrtree::ContentsList::tree() const {
    return *static_cast<jmvrtree*>(parent());
}

void jmvrtree::ContentsList::on_refresh() {
    jmvrtree& t = tree();
    LockSetting locked(*this, true);
    const int item_col = whole(t, "nitem_col");
    const int path_rows = t.Selected->list_count();
    // The last path row is the current folder, so the path alone decides which parent id is read;
    // an empty path gives the root id of four blanks.
    const std::string cparentid =
        path_rows == 0 ? std::string(kRootId) : t.Selected->list(path_rows, item_col);
    t.set_property("cparentid", rt::Value(cparentid));

    const FolderSettings settings{text_of(t, "ctable"),    text_of(t, "cfldlist"),
                                  t.get_property("cexpr"), text_of(t, "cparentid_fld"),
                                  text_of(t, "ctype_fld"), t.get_property("corder")};
    table::Session& session = table::Session::current();
    int areas[2] = {0, 0};
    // Where folder_query returns nothing, the area stays 0 and that half of the list is skipped
    // below.
    for (bool folders : {true, false})
        if (auto q = folder_query(settings, cparentid, folders))
            areas[folders ? 0 : 1] = table::select(session, *q);

    clear();
    int columns = 0;
    // The count includes RECNO, whose column add_rows leaves empty: four selected fields make five
    // columns.
    for (int area : areas)
        if (area) columns = int(session.table(area)->fields().size());
    set(ui::Prop::ColumnCount, rt::Value(columns));
    set(ui::Prop::ColumnWidths, rt::Value(column_widths(text_of(t, "ccolumnwidths"), columns)));
    if (areas[0]) add_rows(areas[0], t.FolderImage->text(ui::Prop::Picture));
    if (areas[1]) add_rows(areas[1], t.ItemImage->text(ui::Prop::Picture));
}

void jmvrtree::ContentsList::add_rows(int area, const std::string& picture) {
    table::Table& cursor = *table::Session::current().table(area);
    const size_t shown = cursor.fields().size() - 1;
    for (cursor.go_top(); !cursor.eof(); cursor.skip()) {
        std::vector<std::string> columns;
        for (size_t i = 0; i < shown; ++i)
            columns.push_back(rt::canonical_text(cursor.field(cursor.fields()[i]->name)));
        // atoi skips the leading blanks of the right-aligned text; the record number becomes the
        // row's item id.
        const int recno = std::atoi(cursor.field("RECNO").as_text().c_str());
        append_row(*this, columns, recno, picture);
    }
}

void jmvrtree::ContentsList::on_click() {
    jmvrtree& t = tree();
    LockSetting locked(*this, true);
    const int chosen = int(number(ui::Prop::ListIndex));
    if (chosen < 1 || chosen > list_count()) return;
    // A folder reached by a navigation key is not opened; it falls through to openitem like any
    // other row.
    if (is_folder_type(list(chosen, whole(t, "ntype_col"))) && !navigation_key(ui::last_key())) {
        PathList& path = *t.Selected;
        take_columns(path, *this);
        const int depth = path.list_count();
        std::vector<std::string> columns;
        for (int c = 1; c <= column_count(); ++c) columns.push_back(list(chosen, c));
        // The indent uses the depth before the new row is added: at depth 2 with ntabspace 3 it is
        // six blanks, at depth 0 none.
        columns.front().insert(0, size_t(std::max(0, depth * whole(t, "ntabspace"))), ' ');
        append_row(path, columns, item_id(chosen), t.OpenImage->text(ui::Prop::Picture));
        remove_item(chosen);
        // The new path row must be in place here, because the refresh takes the folder to read
        // from it.
        t.Refresh();
        path.set(ui::Prop::ListIndex, rt::Value(0));
        set(ui::Prop::ListIndex, rt::Value(0));
        return;
    }
    t.openitem(std::string(rt::trim_blanks(list(chosen, 1))), list(chosen, whole(t, "nitem_col")));
}

void jmvrtree::ContentsList::on_key_press(int nKeyCode, int) {
    if (nKeyCode == 32 || nKeyCode == 13) click();
    if (nKeyCode < 32 || nKeyCode > 126) return;
    const char key = char(std::toupper(nKeyCode));
    const bool searched = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == '_' ||
                          key == ' ' || key == ',';
    if (!searched) return;
    int found = 0;
    // Searches column 2 from below the selected row to the end, without wrapping. No match sets
    // ListIndex to 0, so the next press starts at row 1 again: with B in rows 2 and 5, repeated
    // presses of B from the top give 2, 5, 0, 2.
    for (int row = int(number(ui::Prop::ListIndex)) + 1; row <= list_count() && !found; ++row) {
        const std::string text = rt::upper(rt::trim_blanks(list(row, 2)));
        if (!text.empty() && text.front() == key) found = row;
    }
    set(ui::Prop::ListIndex, rt::Value(found));
}

void jmvrtree::ContentsList::on_got_focus() {
    if (number(ui::Prop::ListIndex) < 0) set(ui::Prop::ListIndex, rt::Value(0));
}

}  // namespace basedat
