// Grids on QTableWidget; each column's header text is its Header's caption.
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

RecordProvider& record_provider() {
    static RecordProvider p;
    return p;
}

Grid* grid_of(const Object* column) {
    Object* p = column ? column->parent() : nullptr;
    return p && p->base_kind() == BaseKind::Grid ? static_cast<Grid*>(p) : nullptr;
}

}  // namespace

void set_record_provider(RecordProvider provider) {
    record_provider() = std::move(provider);
}

Header::Header() : Object(BaseKind::Header, nullptr) {
    declare(Prop::Caption, rt::Value("Header1"));
    declare(Prop::FontBold, rt::Value(false));
    declare(Prop::Alignment, rt::Value(0));
}

void Header::apply(Prop p, const rt::Value& v) {
    Grid* grid = grid_of(parent());
    if (grid && p == Prop::Caption) {
        int col = grid->column_index(*parent());
        if (col >= 0)
            grid->table_->setHorizontalHeaderItem(col, new QTableWidgetItem(qt_text(text(p))));
    }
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
    if (grid && p == Prop::Width) {
        int col = grid->column_index(*this);
        if (col >= 0) grid->table_->setColumnWidth(col, int(number(p)));
    }
    Object::apply(p, v);
}

Grid::Grid() : Object(BaseKind::Grid, (ensure_toolkit(), new QTableWidget)) {
    table_ = static_cast<QTableWidget*>(widget());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    declare(Prop::Width, rt::Value(320.0));
    declare(Prop::Height, rt::Value(200.0));
    declare(Prop::ColumnCount, rt::Value(0));
    declare(Prop::RecordSource, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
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
    table_->setColumnCount(int(columns().size()));
    if (!column->header()) column->add_object<Header>("Header1");
    column->header()->set_caption(column->header()->caption());
    table_->setColumnWidth(column_index(*column), int(column->width()));
    store(Prop::ColumnCount, rt::Value(int(columns().size())));
}

void Grid::apply(Prop p, const rt::Value& v) {
    if (p == Prop::ColumnCount && v.is_numeric()) {
        int want = int(v.as_number());
        auto list = columns();
        for (int i = int(list.size()); i < want; ++i)
            add_object<Column>("Column" + std::to_string(i + 1));
        for (int i = int(list.size()) - 1; i >= want; --i) remove_object(list[size_t(i)]->name());
        table_->setColumnCount(int(columns().size()));
        return;
    }
    if (p == Prop::RecordSource) {
        load_rows();
        return;
    }
    Object::apply(p, v);
}

void Grid::on_refresh() {
    load_rows();
}

void Grid::load_rows() {
    std::string source = text(Prop::RecordSource);
    if (source.empty() || !record_provider()) {
        table_->setRowCount(0);
        return;
    }
    std::vector<std::string> sources;
    for (Column* c : columns()) sources.push_back(c->text(Prop::ControlSource));
    auto rows = record_provider()(source, sources);
    table_->setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size() && c < sources.size(); ++c)
            table_->setItem(int(r), int(c), new QTableWidgetItem(qt_text(rows[r][c])));
}

}  // namespace ui
