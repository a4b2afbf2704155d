// Grids on QTableWidget; each column's header text is its Header's caption.
#include "platform/ui/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/runtime/case_blind.h"
#include "platform/runtime/error.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/table_source.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

Grid* grid_of(const Object* column) {
    Object* p = column ? column->parent() : nullptr;
    return p && p->base_kind() == BaseKind::Grid ? static_cast<Grid*>(p) : nullptr;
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

std::map<std::string, HeaderMaker>& header_classes() {
    static std::map<std::string, HeaderMaker> classes{
        {rt::fold_case("Header"), [] { return std::make_shared<Header>(); }}};
    return classes;
}

}  // namespace

void define_header_class(std::string_view name, HeaderMaker make) {
    if (make)
        header_classes()[rt::fold_case(name)] = std::move(make);
    else
        header_classes().erase(rt::fold_case(name));
}

const Descriptor& Header::properties() {
    static const Descriptor table(
        &Object::properties(), {
                                   {Prop::Caption, rt::Value("Header1"),
                                    +[](Header& h, const rt::Value&) {
                                        Grid* grid = grid_of(h.parent());
                                        if (grid && grid->model_)
                                            grid->model_->set_title(grid->column_index(*h.parent()),
                                                                    qt_text(h.text(Prop::Caption)));
                                    }},
                                   {Prop::FontBold, rt::Value(false)},
                                   {Prop::Alignment, rt::Value(0)},
                                   {Prop::BackColor, std::nullopt},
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
        &Object::properties(), {
                                   {Prop::Width, rt::Value(75.0),
                                    +[](Column& c, const rt::Value&) {
                                        Grid* grid = grid_of(&c);
                                        int col = grid && grid->view_ ? grid->column_index(c) : -1;
                                        if (col >= 0)
                                            grid->view_->setColumnWidth(col,
                                                                        int(c.number(Prop::Width)));
                                    }},
                                   {Prop::ControlSource, rt::Value("")},
                                   {Prop::ReadOnly, rt::Value(false)},
                                   {Prop::HeaderClass, rt::Value("Header"),
                                    +[](Column& c, const rt::Value&) {
                                        if (!c.header())
                                            return;  // not yet in a grid: made when it joins one
                                        c.make_header();
                                        if (Grid* grid = grid_of(&c)) grid->load_rows();
                                    }},
                                   {Prop::Sparse, rt::Value(true)},
                                   {Prop::BackColor, std::nullopt},
                               });
    return table;
}

Column::Column() : Object(BaseKind::Column, nullptr) {
    take_properties(properties());
    ensure_toolkit();
    declare(Prop::BackColor, rt::Value(rgb_number(QApplication::palette().color(QPalette::Base))));
}

Header* Column::header() const {
    for (auto& m : objects())
        if (m->base_kind() == BaseKind::Header) return static_cast<Header*>(m.get());
    return nullptr;
}

void Column::make_header() {
    const std::string name = text(Prop::HeaderClass);
    auto found = header_classes().find(rt::fold_case(name));
    if (found == header_classes().end())
        rt::raise(rt::Fault(rt::kErrClassNotFound, "Class definition " + name + " is not found."));
    std::shared_ptr<Header> made = found->second();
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
                 if (!v.is_numeric() || g.loading_) return;
                 g.loading_ = true;
                 int want = int(v.as_number());
                 auto list = g.columns();
                 for (int i = int(list.size()); i < want; ++i)
                     g.add_object<Column>("Column" + std::to_string(i + 1));
                 for (int i = int(list.size()) - 1; i >= want; --i)
                     g.remove_object(list[size_t(i)]->name());
                 g.loading_ = false;
                 g.load_rows();
             }},
            {Prop::RecordSource, rt::Value(""), +[](Grid& g, const rt::Value&) { g.load_rows(); }},
            {Prop::ReadOnly, rt::Value(false)},
            {Prop::AllowCellSelection, rt::Value(true)},
            {Prop::RowHeight, std::nullopt,
             +[](Grid& g, const rt::Value&) {
                 g.view_->verticalHeader()->setDefaultSectionSize(
                     std::max(1, int(std::lround(g.number(Prop::RowHeight)))));
             }},
            {Prop::HeaderHeight, std::nullopt,
             +[](Grid& g, const rt::Value&) {
                 int h = std::max(0, int(std::lround(g.number(Prop::HeaderHeight))));
                 g.view_->horizontalHeader()->setVisible(h > 0);
                 if (h > 0) g.view_->horizontalHeader()->setFixedHeight(h);
             }},
        });
    return table;
}

Grid::Grid() : Object(BaseKind::Grid, (ensure_toolkit(), new QTableView)) {
    view_ = static_cast<QTableView*>(widget());
    model_ = new RecordModel(view_);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->setMinimumSectionSize(1);
    take_properties(properties());
    declare(Prop::RowHeight, rt::Value(double(view_->verticalHeader()->defaultSectionSize())));
    declare(Prop::HeaderHeight, rt::Value(double(caption_height(*view_->horizontalHeader()))));
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, qt_context(),
                     [this](const QModelIndex& now, const QModelIndex& before) {
                         if (now.row() != before.row() && !loading_)  // the user's move
                             dispatch([&] { model_->move_pointer(now.row()); });
                     });
    auto* relay = new EventRelay([this](QEvent* e) { return header_event(e); });
    relay->setParent(qt_context());
    view_->horizontalHeader()->viewport()->installEventFilter(relay);
}

Grid::~Grid() = default;

Header* Grid::header_at(const QPoint& at) const {
    auto list = columns();
    int section = view_->horizontalHeader()->logicalIndexAt(at);
    if (section < 0 || section >= int(list.size())) return nullptr;
    return list[size_t(section)]->header();
}

bool Grid::header_event(QEvent* event) {
    if (replaying_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() != Qt::LeftButton || !header_at(m->position().toPoint())) return false;
            held_press_.reset(m->clone());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!held_press_) return false;
            auto press = std::move(held_press_);
            auto* m = static_cast<QMouseEvent*>(event);
            QPoint from = static_cast<QMouseEvent*>(press.get())->position().toPoint();
            Header* h = header_at(m->position().toPoint());
            auto keep = weak_from_this().lock();  // the click's code may release the grid
            if (h && h == header_at(from) && !h->runs_default([&] { h->click(); })) return true;
            if (released() || !view_) return true;
            replaying_ = true;
            QApplication::sendEvent(view_->horizontalHeader()->viewport(), press.get());
            replaying_ = false;
            return false;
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

uint32_t Grid::record_of_row(int row) const {
    return model_ ? model_->record_of_row(row) : 0;
}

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
    if (!column->header()) column->make_header();
    store(Prop::ColumnCount, rt::Value(int(columns().size())));
    if (!loading_) load_rows();
}

void Grid::on_refresh() {
    load_rows();
}

void Grid::load_rows() {
    if (loading_ || !view_) return;
    loading_ = true;
    const std::string alias = text(Prop::RecordSource);
    table::Table* t = alias.empty() ? nullptr : table_in_use(alias);
    std::vector<const table::Field*> fields;
    if (t) fields = t->fields();
    if (t && columns().empty()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            Column* c = add_object<Column>("Column" + std::to_string(i + 1));
            if (!c) continue;
            c->set(Prop::ControlSource, rt::Value(alias + "." + fields[i]->name));
            c->header()->set_caption(fields[i]->name);
        }
    }
    RecordLayout layout{.alias = t ? alias : std::string()};
    auto list = columns();
    for (size_t i = 0; i < list.size(); ++i) {
        std::string source = list[i]->text(Prop::ControlSource);
        if (source.empty() && i < fields.size()) source = fields[i]->name;
        layout.sources.push_back(source);
        layout.titles.push_back(qt_text(list[i]->header() ? list[i]->header()->caption() : ""));
    }
    const int column = std::max(0, view_->currentIndex().column());
    model_->reset(std::move(layout));
    for (size_t i = 0; i < list.size(); ++i) view_->setColumnWidth(int(i), int(list[i]->width()));
    const int current = model_->current_row();
    view_->setCurrentIndex(current >= 0 ? model_->index(current, column) : QModelIndex());
    if (current < 0) view_->clearSelection();
    loading_ = false;
}

}  // namespace ui
