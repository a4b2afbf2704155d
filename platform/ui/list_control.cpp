// Combo and list boxes: rows from the row source, Value and ListIndex.
#include "platform/ui/list_control.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/runtime/blanks.h"
#include "platform/ui/binding.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/metrics.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/table_source.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// The result has at least one element: "" gives one empty text, and "a,,b" gives "a", "" and "b".
// Callers rely on this when they take front() without a test. Blanks around a value are kept.
std::vector<std::string> split_values(const std::string& list) {
    std::vector<std::string> r;
    size_t start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        r.push_back(list.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return r;
}

// The records of a table, one row of column texts each.
std::vector<std::vector<std::string>> record_rows(table::Table& t, std::string_view alias,
                                                  const std::vector<std::string>& sources) {
    // The readers are set up once, ahead of the walk; each record is then read through them in
    // turn, so a row's columns stand in the order of the sources.
    std::vector<ColumnReader> readers;
    for (const auto& source : sources) readers.emplace_back(t, alias, source);
    AreaSelection selected(alias);
    std::vector<std::vector<std::string>> rows;
    visit_records(t, [&] {
        std::vector<std::string> row;
        for (const auto& r : readers) row.push_back(r.read());
        rows.push_back(std::move(row));
    });
    return rows;
}

constexpr int kDefaultDisplayCount = 7;
constexpr int kDefaultColumnWidth = 100;

bool moves_row(int qt_key) {
    return qt_key == Qt::Key_Up || qt_key == Qt::Key_Down || qt_key == Qt::Key_PageUp ||
           qt_key == Qt::Key_PageDown || qt_key == Qt::Key_Home || qt_key == Qt::Key_End;
}

// The rows of a list box, which leaves letter keys to the control's code and
// knows when its own handling of a key moves the row.
class ListView : public QTreeWidget {
public:
    // Empty, so typing a letter does not make the tree jump to a matching row.
    void keyboardSearch(const QString&) override {}
    bool key_moving() const { return key_moving_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The flag is up only while the base class handles the key. A change of the current row
        // raised inside that call is the user's move; one raised at another time, by a mouse press
        // for instance, is not.
        key_moving_ = moves_row(event->key());
        QTreeWidget::keyPressEvent(event);
        key_moving_ = false;
    }

private:
    bool key_moving_ = false;
};

}  // namespace

ListControl::ListControl(BaseKind kind, QWidget* widget) : Object(kind, widget) {}

const Descriptor& ListControl::properties() {
    // The unary plus turns a captureless lambda into a plain function pointer, which several
    // properties can share.
    static const auto requery = +[](ListControl& l, const rt::Value&) { l.requery(); };
    static const auto select =
        +[](ListControl& l, const rt::Value&) { l.select_from_value(l.get(Prop::Value)); };
    static const Descriptor table(&visual_properties(),
                                  {
                                      {Prop::Width, rt::Value(100.0)},
                                      {Prop::RowSourceType, rt::Value(0),
                                       +[](ListControl& l, const rt::Value&) {
                                           // The rows of the former source go.
                                           if (l.number(Prop::RowSourceType) == 0) l.clear();
                                           // For type 0 this returns without effect; for types 1,
                                           // 2, 5 and 6 it reads the new source.
                                           l.requery();
                                       }},
                                      {Prop::RowSource, rt::Value(""), requery},
                                      {Prop::ColumnCount, rt::Value(0),
                                       +[](ListControl& l, const rt::Value&) {
                                           // Rows from a source are cut by the column count and
                                           // must be read again: the list "a,b,c,d" is four rows
                                           // in one column but two rows in two. Rows added by code
                                           // only need to be redrawn.
                                           if (l.number(Prop::RowSourceType) != 0)
                                               return l.requery();
                                           l.show_items();
                                           l.show_index(int(l.number(Prop::ListIndex)));
                                       }},
                                      {Prop::ColumnWidths, rt::Value(""),
                                       +[](ListControl& l, const rt::Value&) {
                                           // A width of 0 can change which column a combo box
                                           // shows, so the texts are rebuilt. Rebuilding loses the
                                           // current row, hence the second call.
                                           l.show_items();
                                           l.show_index(int(l.number(Prop::ListIndex)));
                                       }},
                                      {Prop::BoundColumn, rt::Value(1), select},
                                      {Prop::BoundTo, rt::Value(false), select},
                                      {Prop::Value, rt::Value(""), select},
                                      {Prop::ListIndex, rt::Value(0),
                                       +[](ListControl& l, const rt::Value&) {
                                           l.show_index(int(l.number(Prop::ListIndex)));
                                       }},
                                      {Prop::ControlSource, rt::Value("")},
                                      {Prop::ReadOnly, rt::Value(false)},
                                  });
    return table;
}

// Rows count from 1. With three rows, before = 2 makes the new row the second; 0, 4 or another
// value out of range appends it as the fourth.
void ListControl::add_item(std::string_view text, int before) {
    Item item{{std::string(text)}, {}};
    int at = int(items_.size()) + 1;
    if (before >= 1 && before <= int(items_.size())) at = before;
    items_.insert(items_.begin() + (at - 1), std::move(item));
    show_inserted(at);
    // Rows have shifted, so the index is worked out again from Value: a value matched by its text
    // is found at its new place, while a number used as row index now points at whichever row
    // stands there.
    select_from_value(get(Prop::Value));
}

void ListControl::remove_item(int index) {
    if (index < 1 || index > int(items_.size())) return;
    items_.erase(items_.begin() + (index - 1));
    show_removed(index);
    select_from_value(get(Prop::Value));
}

// The general way to show a change is to rebuild all rows and set the index again; ListBox has
// versions that touch one row.
void ListControl::show_row(int) {
    show_items();
    show_index(int(number(Prop::ListIndex)));
}

// The index is not restored here or in show_removed, because add_item and remove_item go on to
// select_from_value, which shows it.
void ListControl::show_inserted(int) {
    show_items();
}

void ListControl::show_removed(int) {
    show_items();
}

void ListControl::clear() {
    items_.clear();
    show_items();
    // Value is not written here, so a later requery or add_item can still select the row it
    // matches.
    store(Prop::ListIndex, rt::Value(0));
}

// Row and column count from 1. A place outside the rows, or a column the row is too short for,
// reads as empty text.
std::string ListControl::list(int index, int column) const {
    if (index < 1 || index > int(items_.size()) || column < 1) return {};
    const auto& columns = items_[size_t(index - 1)].columns;
    return column <= int(columns.size()) ? columns[size_t(column - 1)] : std::string();
}

void ListControl::set_list(int index, int column, std::string_view text) {
    if (index < 1 || index > int(items_.size()) || column < 1 || column > column_count()) return;
    auto& columns = items_[size_t(index - 1)].columns;
    // A short row grows with empty texts up to the column written; columns beyond it stay absent
    // and read as empty.
    if (int(columns.size()) < column) columns.resize(size_t(column));
    columns[size_t(column - 1)] = std::string(text);
    show_row(index);
}

std::string ListControl::shown(int index) const {
    return list(index, shown_column());
}

void ListControl::set_picture(int index, std::string_view picture) {
    if (index < 1 || index > int(items_.size())) return;
    items_[size_t(index - 1)].picture = std::string(picture);
    show_row(index);
}

int ListControl::item_id(int index) const {
    return index < 1 || index > int(items_.size()) ? 0 : items_[size_t(index - 1)].item_id;
}

void ListControl::set_item_id(int index, int id) {
    if (index >= 1 && index <= int(items_.size())) items_[size_t(index - 1)].item_id = id;
}

// ColumnCount 0, the default, counts as one column.
int ListControl::column_count() const {
    return std::max(1, int(number(Prop::ColumnCount)));
}

// Finds the first column that is not hidden by a width of 0; a blank width counts as visible. With
// two columns, "0,80" gives column 2. With one column the search stops after the 0, and column 1
// is the fallback.
int ListControl::shown_column() const {
    std::vector<std::string> widths = split_values(text(Prop::ColumnWidths));
    for (size_t i = 0; i < widths.size() && int(i) < column_count(); ++i) {
        std::string_view w = rt::trim_blanks(widths[i]);
        if (w.empty() || std::strtod(std::string(w).c_str(), nullptr) != 0) return int(i) + 1;
    }
    return 1;
}

std::vector<std::vector<std::string>> ListControl::source_rows() const {
    const int type = int(number(Prop::RowSourceType));
    const std::string source = text(Prop::RowSource);
    const size_t columns = size_t(column_count());
    std::vector<std::vector<std::string>> rows;
    if (type == 1) {
        // Without this test an empty source would split into one empty value and give one blank
        // row.
        if (source.empty()) return rows;
        for (auto& value : split_values(source)) {
            // Values fill a row before the next begins: "a,b,c,d,e" in two columns gives (a,b),
            // (c,d) and (e).
            if (rows.empty() || rows.back().size() == columns) rows.emplace_back();
            rows.back().push_back(std::move(value));
        }
    } else if (type == 5) {
        auto v = read_source(*this, source);
        if (!v || v->kind() != rt::Kind::Array || v->is_null()) return rows;
        const rt::Array& a = *v->as_array();
        for (size_t r = 1; r <= a.rows(); ++r) {
            std::vector<std::string> row;
            // A one-dimensional array gives one column however many are asked for; a
            // two-dimensional one gives no more columns than it has.
            for (size_t c = 1; c <= (a.two_dimensional() ? std::min(columns, a.cols()) : 1); ++c) {
                const rt::Value& cell = a.two_dimensional() ? a.at(r, c) : a.at(r);
                row.push_back(std_text(display_text(cell)));
            }
            rows.push_back(std::move(row));
        }
    } else if (type == 2) {
        table::Table* t = table_in_use(source);
        if (!t) return rows;
        std::vector<std::string> fields;
        // Fields are taken in table order until the column count is reached.
        for (const table::Field* f : t->fields())
            if (fields.size() < columns) fields.push_back(f->name);
        rows = record_rows(*t, rt::trim_blanks(source), fields);
    } else if (type == 6) {
        std::vector<std::string> fields = split_values(source);
        // The first field names the table for all of them: "cust.name,city" reads both from cust,
        // and without a dot the alias is empty. The column count does not shorten these rows;
        // further fields are kept but not shown.
        std::string_view first = rt::trim_blanks(fields.front());
        size_t dot = first.find('.');
        std::string alias(dot == std::string_view::npos ? std::string_view()
                                                        : first.substr(0, dot));
        if (table::Table* t = table_in_use(alias)) rows = record_rows(*t, alias, fields);
    }
    return rows;
}

void ListControl::requery() {
    int type = int(number(Prop::RowSourceType));
    if (type != 1 && type != 2 && type != 5 && type != 6) return;  // none: the rows added stay
    items_.clear();
    // The items are made anew, so pictures set on the former rows are gone.
    for (auto& row : source_rows()) items_.push_back({std::move(row), {}});
    show_items();
    select_from_value(get(Prop::Value));
}

// Derives ListIndex from Value in one of two ways. A number without BoundTo is itself the row, its
// fraction dropped, so 2.7 selects row 2. Otherwise the bound column is searched and the first
// match wins. Value itself is not changed, even when no row matches.
void ListControl::select_from_value(const rt::Value& v) {
    const int bound = std::max(1, int(number(Prop::BoundColumn)));
    int index = 0;
    if (v.is_numeric() && !v.is_null() && !logical(Prop::BoundTo)) {
        index = int(v.as_number());
    } else if (!v.is_null() && (v.is_text() || v.is_numeric())) {
        for (size_t i = 0; i < items_.size() && index == 0; ++i) {
            std::string cell = list(int(i) + 1, bound);
            // Text is compared without trailing blanks, so "Ab" finds "Ab  ". A numeric Value is
            // compared with the number parsed from the cell.
            bool same = v.is_text() ? rt::without_trailing_blanks(cell) ==
                                          rt::without_trailing_blanks(v.as_text())
                                    : parse_like(qt_text(cell), v).as_number() == v.as_number();
            if (same) index = int(i) + 1;
        }
    }
    // With five rows, a Value of 9 or -1 selects nothing, which is index 0.
    if (index < 0 || index > int(items_.size())) index = 0;
    slot_store_index(index);
}

void ListControl::slot_store_index(int index) {
    Object::store(Prop::ListIndex, rt::Value(index));
    show_index(index);
}

// The inverse of select_from_value: the type of the present Value decides what a chosen row
// yields. For row 3 with "42" in the column, a text Value becomes "42", a numeric one becomes 42
// with BoundTo and 3 without.
rt::Value ListControl::row_value(int index, int column) const {
    rt::Value previous = get(Prop::Value);
    std::string cell = list(index, column);
    return !previous.is_numeric()   ? rt::Value(cell)
           : logical(Prop::BoundTo) ? parse_like(qt_text(cell), previous)
                                    : rt::Value(index);
}

void ListControl::user_chose(int index) {
    if (logical(Prop::ReadOnly)) {
        // The widget has already moved to the row the user picked, so the stored index is shown
        // again.
        show_index(int(number(Prop::ListIndex)));
        return;
    }
    rt::Value v = row_value(index, std::max(1, int(number(Prop::BoundColumn))));
    // ListIndex is stored before Value is reported as changed, so code run by the change or by
    // click finds both in step.
    Object::store(Prop::ListIndex, rt::Value(index));
    user_changed(Prop::Value, v);
    click();
}

const Descriptor& ComboBox::properties() {
    static const Descriptor table(
        &ListControl::properties(),
        {
            {Prop::Height, rt::Value(24.0)},
            {Prop::Style, rt::Value(0),
             +[](ComboBox& c, const rt::Value&) {
                 // Only Style 0 lets the user type into the box.
                 c.combo_->setEditable(int(c.number(Prop::Style)) == 0);
             }},
            {Prop::DisplayCount, rt::Value(0),
             +[](ComboBox& c, const rt::Value&) {
                 int rows = int(c.number(Prop::DisplayCount));
                 c.combo_->setMaxVisibleItems(rows > 0 ? rows : kDefaultDisplayCount);
             }},
        });
    return table;
}

ComboBox::ComboBox() : ListControl(BaseKind::ComboBox, (ensure_toolkit(), new QComboBox)) {
    combo_ = static_cast<QComboBox*>(widget());
    combo_->setMaxVisibleItems(kDefaultDisplayCount);
    take_properties(properties());
    // Qt emits activated for a user's choice and not for an index set by code. Its rows count from
    // 0, hence the + 1.
    QObject::connect(combo_, &QComboBox::activated, qt_context(),
                     [this](int row) { dispatch([&] { user_chose(row + 1); }); });
}

bool ComboBox::qt_event(QEvent* event) {
    bool input = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel ||
                 (event->type() == QEvent::KeyPress && logical(Prop::ReadOnly));
    // Returning true keeps the press, wheel turn or key from the combo box, so a read-only one
    // neither opens its list nor changes.
    if (input && logical(Prop::ReadOnly)) return true;
    return ListControl::qt_event(event);
}

void ComboBox::open_list() {
    combo_->showPopup();
}

bool ComboBox::list_open() const {
    return combo_->view()->isVisible();
}

// In an editable box this is the typed text, which need not match a row.
std::string ComboBox::display_value() const {
    return std_text(combo_->currentText());
}

void ComboBox::show_items() {
    // Clearing and filling move Qt's current index, and without the block each move would be
    // signalled as a change. The index is left for show_index to set.
    QSignalBlocker block(combo_);
    combo_->clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        QString text = qt_text(shown(int(i) + 1));
        if (items_[i].picture.empty()) {
            combo_->addItem(text);
        } else {
            combo_->addItem(QIcon(picture_path(items_[i].picture)), text);
        }
    }
}

void ComboBox::show_index(int index) {
    QSignalBlocker block(combo_);
    // Index 0 becomes -1, Qt's value for no current item.
    combo_->setCurrentIndex(index - 1);
}

const Descriptor& ListBox::properties() {
    static const Descriptor table(&ListControl::properties(), {{Prop::Height, rt::Value(170.0)}});
    return table;
}

ListBox::ListBox() : ListControl(BaseKind::ListBox, (ensure_toolkit(), new ListView)) {
    list_ = static_cast<QTreeWidget*>(widget());
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setItemsExpandable(false);
    take_properties(properties());
    show_columns();
    QObject::connect(list_, &QTreeWidget::itemClicked, qt_context(),
                     [this](QTreeWidgetItem* item, int) {
                         dispatch([&] { user_chose(list_->indexOfTopLevelItem(item) + 1); });
                     });
    QObject::connect(list_, &QTreeWidget::currentItemChanged, qt_context(),
                     [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                         // A mouse press also changes the current item, and itemClicked follows
                         // for the same click; without the key test one click would run user_chose
                         // twice. The test also leaves out changes made by code.
                         if (!item || !static_cast<ListView*>(list_.data())->key_moving()) return;
                         dispatch([&] { user_chose(list_->indexOfTopLevelItem(item) + 1); });
                     });
}

void ListBox::show_columns() {
    const int columns = column_count();
    std::vector<std::string> widths = split_values(text(Prop::ColumnWidths));
    // Blank ColumnWidths split into one empty text. Only then does a single column stretch over
    // the whole box; a given width is kept.
    const bool none_given = widths.size() == 1 && rt::trim_blanks(widths.front()).empty();
    list_->setColumnCount(columns);
    // Qt's own minimum would widen narrow columns.
    list_->header()->setMinimumSectionSize(0);
    list_->header()->setStretchLastSection(columns == 1 && none_given);
    for (int c = 0; c < columns; ++c) {
        std::string_view given =
            size_t(c) < widths.size() ? rt::trim_blanks(widths[size_t(c)]) : std::string_view();
        // With four columns, "50,,0" gives 50, the default 100, a hidden column, and 100 again for
        // the width that is absent.
        const int width =
            given.empty() ? kDefaultColumnWidth : std::atoi(std::string(given).c_str());
        list_->setColumnHidden(c, !given.empty() && width <= 0);
        list_->setColumnWidth(c, std::max(width, 0));
    }
}

// Texts are set for every column of the widget, so a row with fewer values has its old texts
// cleared, and a missing picture clears the icon. The column count of the widget must therefore be
// right before this runs.
void ListBox::fill_row(QTreeWidgetItem& row, int index) const {
    const Item& item = items_[size_t(index - 1)];
    for (int c = 0; c < list_->columnCount(); ++c) row.setText(c, qt_text(list(index, c + 1)));
    row.setIcon(0, item.picture.empty() ? QIcon() : QIcon(picture_path(item.picture)));
    row.setSizeHint(0, QSize(0, int(list_row_height(font_of(*this)))));
}

void ListBox::show_items() {
    QSignalBlocker block(list_);
    list_->clear();
    // Comes before the rows are filled, because fill_row takes the number of columns from the
    // widget.
    show_columns();
    QList<QTreeWidgetItem*> rows;
    for (size_t i = 0; i < items_.size(); ++i) {
        auto* row = new QTreeWidgetItem;
        fill_row(*row, int(i) + 1);
        rows.append(row);
    }
    // Adding the rows in one call spares the tree an update for each; the tree owns them from here
    // on.
    list_->addTopLevelItems(rows);
}

void ListBox::show_row(int index) {
    // An index outside the tree gives null and nothing is drawn.
    if (QTreeWidgetItem* row = list_->topLevelItem(index - 1)) {
        QSignalBlocker block(list_);
        fill_row(*row, index);
    }
}

void ListBox::show_inserted(int index) {
    QSignalBlocker block(list_);
    // The widget may still have another number of columns than the property asks for, and fill_row
    // would then set too few or too many texts.
    if (list_->columnCount() != column_count()) show_columns();
    auto* row = new QTreeWidgetItem;
    fill_row(*row, index);
    list_->insertTopLevelItem(index - 1, row);
}

void ListBox::show_removed(int index) {
    QSignalBlocker block(list_);
    // Taking the item out hands its ownership back, so it is deleted here; for a missing row the
    // result is null, which delete accepts.
    delete list_->takeTopLevelItem(index - 1);
}

void ListBox::show_index(int index) {
    QSignalBlocker block(list_);
    QTreeWidgetItem* row = index >= 1 ? list_->topLevelItem(index - 1) : nullptr;
    list_->setCurrentItem(row);
    // Having no current item does not by itself guarantee that no row is highlighted, so for index
    // 0 the selection is cleared as well.
    if (!row) list_->clearSelection();
}

}  // namespace ui
