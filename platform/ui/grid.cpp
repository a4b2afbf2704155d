// Grids on QTableWidget; each column's header text is its Header's caption.
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>
#include <cmath>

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

}  // namespace

Header::Header() : Object(BaseKind::Header, nullptr) {
    declare(Prop::Caption, rt::Value("Header1"));
    declare(Prop::FontBold, rt::Value(false));
    declare(Prop::Alignment, rt::Value(0));
}

void Header::apply(Prop p, const rt::Value& v) {
    Grid* grid = grid_of(parent());
    if (grid && grid->model_ && p == Prop::Caption)
        grid->model_->set_title(grid->column_index(*parent()), qt_text(text(p)));
    Object::apply(p, v);
}

Column::Column() : Object(BaseKind::Column, nullptr) {
    declare(Prop::Width, rt::Value(75.0));
    declare(Prop::ControlSource, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
}

Header* Column::header() const {
    for (auto& m : objects())
        if (m->base_kind() == BaseKind::Header) return static_cast<Header*>(m.get());
    return nullptr;
}

void Column::apply(Prop p, const rt::Value& v) {
    Grid* grid = grid_of(this);
    if (grid && grid->view_ && p == Prop::Width) {
        int col = grid->column_index(*this);
        if (col >= 0) grid->view_->setColumnWidth(col, int(number(p)));
    }
    Object::apply(p, v);
}

Grid::Grid() : Object(BaseKind::Grid, (ensure_toolkit(), new QTableView)) {
    view_ = static_cast<QTableView*>(widget());
    model_ = new RecordModel(view_);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->setMinimumSectionSize(1);
    declare(Prop::Width, rt::Value(320.0));
    declare(Prop::Height, rt::Value(200.0));
    declare(Prop::ColumnCount, rt::Value(0));
    declare(Prop::RecordSource, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
    declare(Prop::RowHeight, rt::Value(double(view_->verticalHeader()->defaultSectionSize())));
    declare(Prop::HeaderHeight, rt::Value(double(view_->horizontalHeader()->sizeHint().height())));
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, qt_context(),
                     [this](const QModelIndex& now, const QModelIndex& before) {
                         if (now.row() != before.row())
                             dispatch([&] { model_->move_pointer(now.row()); });
                     });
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
    if (!column->header()) column->add_object<Header>("Header1");
    store(Prop::ColumnCount, rt::Value(int(columns().size())));
    if (!loading_) load_rows();
}

void Grid::apply(Prop p, const rt::Value& v) {
    if (p == Prop::ColumnCount && v.is_numeric()) {
        if (loading_) return;
        loading_ = true;
        int want = int(v.as_number());
        auto list = columns();
        for (int i = int(list.size()); i < want; ++i)
            add_object<Column>("Column" + std::to_string(i + 1));
        for (int i = int(list.size()) - 1; i >= want; --i) remove_object(list[size_t(i)]->name());
        loading_ = false;
        load_rows();
        return;
    }
    if (p == Prop::RecordSource) {
        load_rows();
        return;
    }
    if (p == Prop::RowHeight) {
        view_->verticalHeader()->setDefaultSectionSize(std::max(1, int(std::lround(number(p)))));
        return;
    }
    if (p == Prop::HeaderHeight) {
        int h = std::max(0, int(std::lround(number(p))));
        view_->horizontalHeader()->setVisible(h > 0);
        if (h > 0) view_->horizontalHeader()->setFixedHeight(h);
        return;
    }
    Object::apply(p, v);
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
    {
        QSignalBlocker block(view_->selectionModel());
        model_->reset(std::move(layout));
        for (size_t i = 0; i < list.size(); ++i)
            view_->setColumnWidth(int(i), int(list[i]->width()));
        const int current = model_->current_row();
        view_->setCurrentIndex(current >= 0 ? model_->index(current, std::max(0, view_->currentIndex().column()))
                                            : QModelIndex());
        if (current < 0) view_->clearSelection();
    }
    loading_ = false;
}

}  // namespace ui
