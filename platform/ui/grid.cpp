// Grids on QTableView; each column's header text is its Header's caption.
#include "platform/ui/grid.h"

#include <QApplication>
#include <QBrush>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/runtime/case_blind.h"
#include "platform/runtime/error.h"
#include "platform/runtime/flag_scope.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/member_classes.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/row_rule.h"
#include "platform/ui/shapes.h"
#include "platform/ui/table_source.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// The object passed in may itself come from a parent() call, so a null column, a column without a
// parent and a parent that is not a grid all give nullptr.
Grid* grid_of(const Object* column) {
    Object* p = column ? column->parent() : nullptr;
    return p && p->base_kind() == BaseKind::Grid ? static_cast<Grid*>(p) : nullptr;
}

// Property hooks also run on headers and columns that have not joined a grid, hence the test for a
// null grid.
void repaint_looks(Grid* grid) {
    if (grid && grid->widget()) grid->refresh_looks();
}

Qt::ScrollBarPolicy bar_policy(bool shown) {
    return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

// The height of a header with a one-line caption; the view's own size hint
// stays 0 while it has no columns.
int caption_height(const QHeaderView& header) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.text = QStringLiteral("Header1");
    return header.style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
        .height();
}

constexpr std::string_view kHeaderClass = "Header";
constexpr std::string_view kColumnClass = "Column";

}  // namespace

// Looks one level up: the object's own parent must be a column of a grid. A control nested in a
// container has the container as its parent and gets false.
bool cell_selection_refuses(const Object& object) {
    const Object* column = object.parent();
    if (!column || column->base_kind() != BaseKind::Column) return false;
    const Grid* grid = grid_of(column);
    return grid && !grid->logical(Prop::AllowCellSelection);
}

void define_header_class(std::string_view name, HeaderMaker make) {
    member_classes::define<Header>(kHeaderClass, name, std::move(make));
}

void define_column_class(std::string_view name, ColumnMaker make) {
    member_classes::define<Column>(kColumnClass, name, std::move(make));
}

// The table is built once, on first use, and shared. BackColor has no default in it because its
// colour comes from the application's palette; the constructor declares it.
const Descriptor& Header::properties() {
    static const Descriptor table(
        &Object::properties(),
        {
            {Prop::Caption, rt::Value("Header1"),
             +[](Header& h, const rt::Value&) {
                 // Changes the one title in the model without reloading the rows. Without a grid
                 // there is nothing to update, as load_rows collects the captions when it builds
                 // the layout.
                 Grid* grid = grid_of(h.parent());
                 if (grid && grid->model_)
                     grid->model_->set_title(grid->column_index(*h.parent()),
                                             qt_text(h.text(Prop::Caption)));
             }},
            {Prop::FontBold, rt::Value(false),
             +[](Header& h, const rt::Value&) { repaint_looks(grid_of(h.parent())); }},
            {Prop::FontUnderline, rt::Value(false),
             +[](Header& h, const rt::Value&) { repaint_looks(grid_of(h.parent())); }},
            {Prop::Alignment, rt::Value(0)},
            {Prop::BackColor, std::nullopt},
            {Prop::Picture, rt::Value(""),
             +[](Header& h, const rt::Value&) { repaint_looks(grid_of(h.parent())); }},
        });
    return table;
}

// Headers and columns start in the colours of the view's header and cells.
Header::Header() : Object(BaseKind::Header, nullptr) {
    take_properties(properties());
    ensure_toolkit();
    declare(Prop::BackColor,
            rt::Value(rgb_number(QApplication::palette().color(QPalette::Button))));
}

const Descriptor& Column::properties() {
    static const Descriptor table(
        &Object::properties(),
        {
            {Prop::Width, rt::Value(75.0),
             +[](Column& c, const rt::Value&) {
                 Grid* grid = grid_of(&c);
                 // A column outside a grid gives -1 and its width is just kept; load_rows applies
                 // the widths when it fills the view.
                 int col = grid && grid->view_ ? grid->column_index(c) : -1;
                 if (col >= 0) grid->view_->setColumnWidth(col, int(c.number(Prop::Width)));
             }},
            {Prop::ControlSource, rt::Value("")},
            {Prop::ReadOnly, rt::Value(false)},
            {Prop::HeaderClass, rt::Value(std::string(kHeaderClass)),
             +[](Column& c, const rt::Value&) {
                 if (!c.header()) return;  // not yet in a grid: made when it joins one
                 // The new header brings its own caption, so the rows are loaded again to put that
                 // title into the model. While the grid is already loading, load_rows returns at
                 // once.
                 c.make_header();
                 if (Grid* grid = grid_of(&c)) grid->load_rows();
             }},
            {Prop::Sparse, rt::Value(true)},
            {Prop::BackColor, std::nullopt},
            {Prop::CurrentControl, rt::Value("")},
            {Prop::DynamicBackColor, rt::Value(""),
             +[](Column& c, const rt::Value&) { repaint_looks(grid_of(&c)); }},
            {Prop::DynamicForeColor, rt::Value(""),
             +[](Column& c, const rt::Value&) { repaint_looks(grid_of(&c)); }},
        });
    return table;
}

Column::Column() : Object(BaseKind::Column, nullptr) {
    take_properties(properties());
    ensure_toolkit();
    declare(Prop::BackColor, rt::Value(rgb_number(QApplication::palette().color(QPalette::Base))));
}

// Returns the first header among the members, or nullptr before the column has been given one.
Header* Column::header() const {
    for (auto& m : objects())
        if (m->base_kind() == BaseKind::Header) return static_cast<Header*>(m.get());
    return nullptr;
}

// A CurrentControl that names the header counts as none, so cell painting and cell_press do not
// take the header for a control.
Object* Column::current_control() const {
    const std::string name = text(Prop::CurrentControl);
    Object* control = name.empty() ? nullptr : member(name);
    return control && control->base_kind() != BaseKind::Header ? control : nullptr;
}

void Column::member_added(Object& member) {
    // The first control a column gets is the one its cells show.
    if (member.base_kind() != BaseKind::Header && text(Prop::CurrentControl).empty())
        store(Prop::CurrentControl, rt::Value(member.name()));
}

void Column::make_header() {
    std::shared_ptr<Header> made =
        member_classes::make<Header>(kHeaderClass, text(Prop::HeaderClass));
    // The new header is made before the old one is touched, so when none is made the column keeps
    // the header it has.
    if (!made) return;
    // header() returns the first header it finds, so the old one must go before the new one is
    // added.
    if (Header* old = header()) old->release();
    add_made("Header1", std::move(made));
}

const Descriptor& Grid::properties() {
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(320.0)},
            {Prop::Height, rt::Value(200.0)},
            {Prop::ColumnCount, rt::Value(0),
             +[](Grid& g, const rt::Value& v) {
                 // While loading_ is set, columns are being added or dropped already and the count
                 // is merely following them.
                 if (!v.is_numeric() || g.loading_) return;
                 {
                     // The flag keeps member_added from reloading the rows for each new column.
                     // Its scope ends before the load_rows below, which would otherwise return
                     // without doing anything.
                     const rt::FlagScope loading(g.loading_);
                     int want = int(v.as_number());
                     // A snapshot taken before any change, which both loops count against. Going
                     // from 3 columns to 5 runs i = 3 and 4 and makes Column4 and Column5; going
                     // from 3 to 1 removes index 2, then index 1.
                     auto list = g.columns();
                     for (int i = int(list.size()); i < want; ++i) g.add_column(size_t(i));
                     for (int i = int(list.size()) - 1; i >= want; --i)
                         g.remove_object(list[size_t(i)]->name());
                 }
                 // Setting the count to 0 with a table in use does not leave the grid empty,
                 // because load_rows makes a column per field when it finds none.
                 g.load_rows();
             }},
            {Prop::MemberClass, rt::Value(std::string(kColumnClass))},
            {Prop::RecordSource, rt::Value(""), +[](Grid& g, const rt::Value&) { g.load_rows(); }},
            {Prop::ReadOnly, rt::Value(false)},
            {Prop::AllowCellSelection, rt::Value(true)},
            {Prop::RowHeight, std::nullopt,
             +[](Grid& g, const rt::Value&) {
                 // Rounded to whole pixels and kept at 1 or more, in line with the minimum section
                 // size set in the constructor: 0.4 rounds to 0 and becomes 1.
                 g.view_->verticalHeader()->setDefaultSectionSize(
                     std::max(1, int(std::lround(g.number(Prop::RowHeight)))));
             }},
            {Prop::HeaderHeight, std::nullopt,
             +[](Grid& g, const rt::Value&) {
                 // Zero and negative heights both hide the header. The fixed height is then left
                 // alone, so the header keeps its last size until a positive height is set.
                 int h = std::max(0, int(std::lround(g.number(Prop::HeaderHeight))));
                 g.view_->horizontalHeader()->setVisible(h > 0);
                 if (h > 0) g.view_->horizontalHeader()->setFixedHeight(h);
             }},
            {Prop::Highlight, rt::Value(true), +[](Grid& g, const rt::Value&) { g.show_look(); }},
            {Prop::HighlightRowLineWidth, rt::Value(0),
             +[](Grid& g, const rt::Value&) { g.view_->viewport()->update(); }},
            {Prop::HighlightBackColor, std::nullopt,
             +[](Grid& g, const rt::Value&) { g.show_look(); }},
            {Prop::HighlightForeColor, std::nullopt,
             +[](Grid& g, const rt::Value&) { g.show_look(); }},
            {Prop::DeleteMark, rt::Value(true)},
            {Prop::RecordMark, rt::Value(true), +[](Grid& g, const rt::Value&) { g.show_look(); }},
            {Prop::GridLines, rt::Value(3), +[](Grid& g, const rt::Value&) { g.show_look(); }},
            {Prop::ScrollBars, rt::Value(3), +[](Grid& g, const rt::Value&) { g.show_look(); }},
            {Prop::SplitBar, rt::Value(true)},
            {Prop::Optimize, rt::Value(false)},
        });
    return table;
}

// Joins a table view, its record model and the grid's properties: the model asks back for looks,
// event filters catch presses on cells and headers, and a change of the current cell moves the
// record pointer. ensure_toolkit comes first in the comma expression because Qt needs its
// application object before a widget is constructed.
Grid::Grid() : Object(BaseKind::Grid, (ensure_toolkit(), new GridView)) {
    view_ = static_cast<QTableView*>(widget());
    static_cast<GridView*>(widget())->set_grid(this);
    // The view is the model's parent and deletes it, so the grid holds both through QPointer and
    // tests them before use.
    model_ = new RecordModel(view_);
    // These callbacks capture the grid itself, which is why the destructor replaces them with
    // empty ones.
    model_->set_look([this](int row, int column, int role) { return cell_look(row, column, role); },
                     [this](int column, int role) { return header_look(column, role); });
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this the style's own minimum would stop RowHeight from going down to 1.
    view_->verticalHeader()->setMinimumSectionSize(1);
    take_properties(properties());
    // The defaults declared from here on are read from the live view, so the view has to exist
    // first and they match the platform's style.
    declare(Prop::RowHeight, rt::Value(double(view_->verticalHeader()->defaultSectionSize())));
    declare(Prop::HeaderHeight, rt::Value(double(caption_height(*view_->horizontalHeader()))));
    declare(Prop::HighlightBackColor,
            rt::Value(rgb_number(view_->palette().color(QPalette::Highlight))));
    declare(Prop::HighlightForeColor,
            rt::Value(rgb_number(view_->palette().color(QPalette::HighlightedText))));
    // The cells' double and right clicks are the grid's.
    auto* cells = new EventRelay([this](QEvent* e) {
        // cell_press decides whether the view still sees the press: true ends it here, false lets
        // the view handle it as usual.
        if (e->type() == QEvent::MouseButtonPress) return cell_press(*static_cast<QMouseEvent*>(e));
        const bool grids =
            e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::ContextMenu;
        return grids && qt_event(e);
    });
    // qt_context() owns the filter and is also the context of the connection below, so both end
    // when that object is destroyed.
    cells->setParent(qt_context());
    view_->viewport()->installEventFilter(cells);
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, qt_context(),
                     [this](const QModelIndex& now, const QModelIndex& before) {
                         // follow_pointer and load_rows hold loading_ while they set the current
                         // index, so their moves raise no events. activate_cell and cell_press do
                         // not set it, so their moves run through the steps below.
                         if (loading_ || now == before) return;  // only the user's moves
                         dispatch([&] {
                             // Going from index 2 to index 0 reports 3 here and 1 afterwards. With
                             // no cell current before, column() is -1 and the event gets 0.
                             before_row_col_change(before.column() + 1);
                             // The pointer moves between the two events, so BeforeRowColChange
                             // runs before the move and AfterRowColChange after it. A move within
                             // the same row leaves the pointer alone.
                             if (now.row() != before.row()) model_->move_pointer(now.row());
                             after_row_col_change(now.column() + 1);
                         });
                     });
    auto* relay = new EventRelay([this](QEvent* e) { return header_event(e); });
    relay->setParent(qt_context());
    view_->horizontalHeader()->viewport()->installEventFilter(relay);
}

Header* Grid::header_at(const QPoint& at) const {
    auto list = columns();
    int section = view_->horizontalHeader()->logicalIndexAt(at);
    // logicalIndexAt gives -1 beyond the last section, and the view may have more sections than
    // the grid has columns.
    if (section < 0 || section >= int(list.size())) return nullptr;
    return list[size_t(section)]->header();
}

bool Grid::header_event(QEvent* event) {
    // The press sent again below passes through this same filter; without this test it would be
    // held back a second time and not reach the view.
    if (replaying_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() != Qt::LeftButton || !header_at(m->position().toPoint())) return false;
            // Qt owns the event only for the time of its delivery, so a copy is kept until the
            // release.
            held_press_.reset(m->clone());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!held_press_) return false;
            // Moved into a local so that nothing stays held when the click's code runs or the grid
            // goes away.
            auto press = std::move(held_press_);
            auto* m = static_cast<QMouseEvent*>(event);
            QPoint from = static_cast<QMouseEvent*>(press.get())->position().toPoint();
            Header* h = header_at(m->position().toPoint());
            auto keep = weak_from_this().lock();  // the click's code may release the grid
            // A click needs press and release on the same header. If its code refuses the default,
            // the release is eaten too and the view sees neither half. A press on one header
            // released on another raises no Click, but the view still gets both halves.
            if (h && h == header_at(from) && !h->runs_default([&] { h->click(); })) return true;
            // keep holds the object's memory, but the click's code may have released the grid or
            // its view, and then there is nothing to send the press to.
            if (released() || !view_) return true;
            replaying_ = true;
            // sendEvent delivers at once, so the view has handled the press before the false below
            // lets the release through. The view thus gets the pair in its natural order.
            QApplication::sendEvent(view_->horizontalHeader()->viewport(), press.get());
            replaying_ = false;
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            Header* h =
                m->button() == Qt::LeftButton ? header_at(m->position().toPoint()) : nullptr;
            if (!h) return false;
            auto keep = weak_from_this().lock();  // the double click's code may release the grid
            h->dbl_click();
            return true;
        }
        case QEvent::ContextMenu: {
            auto* c = static_cast<QContextMenuEvent*>(event);
            Header* h = header_at(c->pos());
            if (!h) return false;
            h->right_click();
            return true;
        }
        default:
            return false;
    }
}

// The view may outlive the grid until Qt deletes it; it no longer asks.
Grid::~Grid() {
    // The model's callbacks hold a pointer to this grid, so they are emptied before it goes. Both
    // pointers are null once Qt has deleted the view.
    if (model_) model_->set_look({}, {});
    if (view_) static_cast<GridView*>(view_.data())->set_grid(nullptr);
}

// The view's cell changes and code that calls the event as a method both come through here, ending
// in the virtual hook.
void Grid::before_row_col_change(int column) {
    run_method("BeforeRowColChange", [&] { on_before_row_col_change(column); });
}

void Grid::after_row_col_change(int column) {
    run_method("AfterRowColChange", [&] { on_after_row_col_change(column); });
}

void Grid::refresh_looks() {
    if (model_) model_->look_changed();
}

// Applies the look properties together from their stored values, so any of their hooks can call it
// without knowing what changed.
void Grid::show_look() {
    if (!view_) return;
    // With Highlight off no row is selected, but the view still has a current index, so the
    // pointer and the cell events keep working.
    view_->setSelectionMode(logical(Prop::Highlight) ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::NoSelection);
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Highlight, qt_color(number(Prop::HighlightBackColor)));
    palette.setColor(QPalette::HighlightedText, qt_color(number(Prop::HighlightForeColor)));
    view_->setPalette(palette);
    view_->setShowGrid(number(Prop::GridLines) != 0);
    // The value is a pair of bits: 1 for the horizontal bar, 2 for the vertical, 3 for both. With
    // 2 the horizontal bar is off and the vertical one appears when the rows need it.
    const int bars = int(number(Prop::ScrollBars));
    view_->setHorizontalScrollBarPolicy(bar_policy(bars & 1));
    view_->setVerticalScrollBarPolicy(bar_policy(bars & 2));
    view_->verticalHeader()->setVisible(logical(Prop::RecordMark));
}

bool Grid::with_row_current(int row, const std::function<void()>& read) const {
    table::Table* t = table_in_use(text(Prop::RecordSource));
    // Record 0 means that the row shows no record; read is then not run and the pointer is not
    // touched.
    const uint32_t record = record_of_row(row);
    if (!t || record == 0) return false;
    // The place is saved before the move and put back even when the move fails, since a failed
    // go_to may have left the pointer elsewhere.
    const PointerPlace saved = place_of(*t);
    // Keeps the grid's table selected until the function returns, so that the code run by read
    // works in its area.
    AreaSelection selected(text(Prop::RecordSource));
    // The absence of an error is not enough: the pointer must also stand on the wanted record, or
    // the look would come from another row.
    const bool reached = !rt::error_of([&] { t->go_to(record); }) && t->recno() == record;
    if (reached) read();
    rt::error_of([&] { put_back(*t, saved); });
    return reached;
}

// A rule paints its colour; a column that draws its control in every row
// paints the colour the control has on that row's record (its access hook,
// if any, reads the row), and its picture.
QVariant Grid::cell_look(int row, int column, int role) const {
    auto list = columns();
    // An empty QVariant leaves the view to its own default.
    if (column >= int(list.size())) return {};
    const Column& c = *list[size_t(column)];
    // A Sparse column has no control here, so only its colour rules can affect the cell.
    const Object* control = c.logical(Prop::Sparse) ? nullptr : c.current_control();
    if (role == Qt::DecorationRole) return control ? cell_picture(*control, row) : QVariant();
    // Any role other than decoration and background is answered with the text colour.
    const bool back = role == Qt::BackgroundRole;
    const rt::Value rule = c.get(back ? Prop::DynamicBackColor : Prop::DynamicForeColor);
    // Only empty text means that there is no rule; a value of another type goes to rule_colour.
    const bool ruled = !(rule.is_text() && rule.is_empty());
    // Leaving here saves moving the record pointer for cells that have neither a rule nor a drawn
    // control.
    if (!ruled && !control) return {};
    std::optional<double> colour;
    with_row_current(row, [&] {
        if (ruled) colour = rule_colour(rule);
        rt::Value own;
        // The rule comes first, and the control's own colour is used when the rule yields none. An
        // error while reading the property is swallowed and leaves the cell without that colour,
        // so painting goes on.
        if (!colour && control &&
            !rt::error_of([&] { own = control->get_property(back ? "BackColor" : "ForeColor"); }) &&
            own.is_numeric())
            colour = own.as_number();
    });
    if (!colour) return {};
    return QBrush(qt_color(*colour));
}

// The control's BackStyle is read first, as the row is drawn: its access hook
// may set the picture for the row. An image shows its own picture, any other
// control that of the first image inside it.
QVariant Grid::cell_picture(const Object& control, int row) const {
    std::string picture;
    with_row_current(row, [&] {
        // The value read is dropped, as the read is made for what its hook does. If it fails, the
        // cell shows no picture.
        if (rt::error_of([&] { control.get_property(Prop::BackStyle.name()); })) return;
        const Object* image = control.base_kind() == BaseKind::Image ? &control : nullptr;
        // Looks at the control's direct members only and keeps the first image; images deeper down
        // are not searched.
        for (const auto& member : control.objects())
            if (!image && member->base_kind() == BaseKind::Image) image = member.get();
        if (image) picture = image->text(Prop::Picture);
    });
    if (picture.empty()) return {};
    // Scaled to the row height once the pointer is back, since only the picture's name depends on
    // the record.
    const QPixmap shown = scaled_picture(picture, view_->verticalHeader()->defaultSectionSize());
    return shown.isNull() ? QVariant() : QVariant(shown);
}

QVariant Grid::header_look(int column, int role) const {
    auto list = columns();
    Header* header = column < int(list.size()) ? list[size_t(column)]->header() : nullptr;
    if (!header) return {};
    if (role == Qt::FontRole) {
        // Starting from the header view's font keeps its family and size, so only bold and
        // underline differ from header to header.
        QFont font = view_->horizontalHeader()->font();
        font.setBold(header->logical(Prop::FontBold));
        font.setUnderline(header->logical(Prop::FontUnderline));
        return font;
    }
    if (role == Qt::DecorationRole) {
        const std::string picture = header->text(Prop::Picture);
        if (picture.empty()) return {};
        // No taller than the header's text, so that the header keeps its height.
        const QPixmap shown =
            scaled_picture(picture, view_->horizontalHeader()->fontMetrics().height());
        return shown.isNull() ? QVariant() : QVariant(shown);
    }
    return {};
}

// Follows the pointer first, so a move made by code since the last paint is counted. This can
// change the view's current index, which is why the method is not const.
int Grid::active_row() {
    follow_pointer();
    return view_ && view_->currentIndex().isValid() ? view_->currentIndex().row() + 1 : 0;
}

// Unlike active_row, this does not follow the pointer first but reports the view's current index
// as it stands.
int Grid::active_column() const {
    return view_ && view_->currentIndex().isValid() ? view_->currentIndex().column() + 1 : 0;
}

GridHit Grid::hit_test(double x, double y) const {
    if (!view_) return {};
    QPoint at(int(std::lround(x)), int(std::lround(y)));
    // The point is given from the form's corner, so it is mapped into the view before it is
    // compared with anything; without a form it is taken as the view's own.
    if (Form* f = form(); f && f->widget()) at = view_->mapFrom(f->widget(), at);
    if (!view_->rect().contains(at)) return {};
    // The row at the top of the cell area, from which shown rows are counted. With row 10 on top,
    // a hit on row 12 gives 12 - 10 + 1 = 3.
    const int top = view_->rowAt(0);
    QHeaderView* header = view_->horizontalHeader();
    if (header->isVisible() && header->geometry().contains(at)) {
        // The header's geometry is in the view's coordinates but logicalIndexAt wants its own,
        // hence the subtraction. Right of the last column it gives -1, which turns into 0 for
        // none.
        const int column = header->logicalIndexAt(at.x() - header->x());
        return {GridPart::Header, 0, column + 1};
    }
    QHeaderView* marks = view_->verticalHeader();
    if (marks->isVisible() && marks->geometry().contains(at)) {
        const int row = marks->logicalIndexAt(at.y() - marks->y());
        return {GridPart::RecordMark, row < 0 ? 0 : row - top + 1, 0};
    }
    QWidget* cells = view_->viewport();
    const QPoint inside = cells->mapFrom(view_, at);
    const QModelIndex index =
        cells->rect().contains(inside) ? view_->indexAt(inside) : QModelIndex();
    // What remains inside the view, such as a scroll bar or the empty space below the rows, is
    // neither a cell nor a header.
    if (!index.isValid()) return {GridPart::Other, 0, 0};
    return {GridPart::Cell, index.row() - top + 1, index.column() + 1};
}

bool Grid::cell_press(const QMouseEvent& press) {
    const QPoint at = press.position().toPoint();
    const QModelIndex index = view_->indexAt(at);
    const auto list = columns();
    if (!index.isValid() || index.column() >= int(list.size())) return false;
    const Column& c = *list[size_t(index.column())];
    Object* control = c.logical(Prop::Sparse) ? nullptr : c.current_control();
    if (!control) return false;
    QPointF on_form = press.position();
    if (Form* f = form(); f && f->widget()) on_form = view_->viewport()->mapTo(f->widget(), at);
    // The mask keeps Qt's left (1), right (2) and middle (4) buttons; other buttons become 0.
    const int button = int(press.button()) & 7;
    const int shift = shift_state(int(press.modifiers()));
    auto keep = weak_from_this().lock();  // the control's code may release the grid
    dispatch([&] {
        // If the cell changes, this raises the row and column events before the control's
        // MouseDown.
        view_->setCurrentIndex(index);
        // Needed even when the pressed cell was already current: no change is signalled then, yet
        // code may have moved the pointer since. MouseDown must find the pressed row's record
        // current.
        model_->move_pointer(index.row());
        control->mouse_down(button, shift, on_form.x(), on_form.y());
    });
    // The view normally gets the press as well and does its own selecting. It is eaten only when
    // the control's code has released the grid or the view is gone.
    return released() || !view_;
}

void Grid::activate_cell(int row, int column) {
    if (!view_ || !model_) return;
    const int top = std::max(0, view_->rowAt(0));
    // Turns 1-based shown positions into model indexes: with row 10 on top, row 3 and column 2
    // become 12 and 1. An invalid index is ignored.
    const QModelIndex index = model_->index(top + row - 1, column - 1);
    if (index.isValid()) view_->setCurrentIndex(index);
}

void Grid::scroll_page(bool down) {
    if (view_)
        view_->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                                                       : QAbstractSlider::SliderPageStepSub);
}

void Grid::follow_pointer() {
    if (loading_ || !view_ || !model_) return;
    const int current = model_->current_row();
    // With no record to show and no current cell both sides are -1, so this also ends the empty
    // case.
    if (current == view_->currentIndex().row()) return;
    // Marks the move as the grid's own, so the change handler neither raises events nor moves the
    // pointer in turn.
    loading_ = true;
    // The current column is kept when the row changes; with no cell current before, the first
    // column is taken.
    const int column = std::max(0, view_->currentIndex().column());
    view_->setCurrentIndex(current >= 0 ? model_->index(current, column) : QModelIndex());
    if (current < 0) view_->clearSelection();
    loading_ = false;
}

uint32_t Grid::record_of_row(int row) const {
    return model_ ? model_->record_of_row(row) : 0;
}

Column* Grid::add_column(size_t index) {
    std::shared_ptr<Column> made =
        member_classes::make<Column>(kColumnClass, text(Prop::MemberClass));
    if (!made) return nullptr;
    return static_cast<Column*>(add_made("Column" + std::to_string(index + 1), std::move(made)));
}

// The order of the members is the order of the columns, and the indexes used for the model and the
// view rest on it. The list is built anew on each call and its pointers own nothing.
std::vector<Column*> Grid::columns() const {
    std::vector<Column*> r;
    for (auto& m : objects())
        if (m->base_kind() == BaseKind::Column) r.push_back(static_cast<Column*>(m.get()));
    return r;
}

int Grid::column_index(const Object& column) const {
    auto list = columns();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == &column) return int(i);
    return -1;
}

void Grid::member_added(Object& member) {
    if (member.base_kind() != BaseKind::Column) return;
    auto* column = static_cast<Column*>(&member);
    // A column that already brings a header keeps it.
    if (!column->header()) column->make_header();
    // Keeps ColumnCount in step with columns that are added one by one.
    store(Prop::ColumnCount, rt::Value(int(columns().size())));
    // While columns are added in bulk, the caller loads the rows once at the end.
    if (!loading_) load_rows();
}

void Grid::on_refresh() {
    load_rows();
}

void Grid::load_rows() {
    if (loading_ || !view_) return;
    // Held to the end, so the columns made here do not start another load and setting the current
    // cell raises no events.
    const rt::FlagScope loading(loading_);
    const std::string alias = text(Prop::RecordSource);
    table::Table* t = alias.empty() ? nullptr : table_in_use(alias);
    std::vector<const table::Field*> fields;
    if (t) fields = t->fields();
    // Fields become columns only while the grid has none; once it has columns, a new RecordSource
    // keeps them.
    if (t && columns().empty()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            Column* c = add_column(i);
            if (!c) continue;
            // Qualified by the alias: field name of table cust becomes cust.name.
            c->set(Prop::ControlSource, rt::Value(alias + "." + fields[i]->name));
            c->header()->set_caption(fields[i]->name);
        }
    }
    RecordLayout layout{.alias = t ? alias : std::string()};
    auto list = columns();
    for (size_t i = 0; i < list.size(); ++i) {
        std::string source = list[i]->text(Prop::ControlSource);
        // A column without a source takes the field at its own position, so the third column shows
        // the third field. Past the last field the source stays empty.
        if (source.empty() && i < fields.size()) source = fields[i]->name;
        // A source and a title are added for each column, even when empty, so that their positions
        // match those in columns().
        layout.sources.push_back(source);
        layout.titles.push_back(qt_text(list[i]->header() ? list[i]->header()->caption() : ""));
    }
    // Read before the reset, because resetting a model clears the view's current index.
    const int column = std::max(0, view_->currentIndex().column());
    model_->reset(std::move(layout));
    // Set after the reset, when the view has sections for the new columns.
    for (size_t i = 0; i < list.size(); ++i) view_->setColumnWidth(int(i), int(list[i]->width()));
    const int current = model_->current_row();
    view_->setCurrentIndex(current >= 0 ? model_->index(current, column) : QModelIndex());
    if (current < 0) view_->clearSelection();
}

}  // namespace ui
