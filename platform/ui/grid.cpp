// Grids on QTableWidget; each column's header text is its Header's caption.
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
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
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setMinimumSectionSize(1);
    declare(Prop::Width, rt::Value(320.0));
    declare(Prop::Height, rt::Value(200.0));
    declare(Prop::ColumnCount, rt::Value(0));
    declare(Prop::RecordSource, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
    declare(Prop::RowHeight, rt::Value(double(table_->verticalHeader()->defaultSectionSize())));
    declare(Prop::HeaderHeight, rt::Value(double(table_->horizontalHeader()->sizeHint().height())));
    QObject::connect(table_, &QTableWidget::currentCellChanged, qt_context(),
                     [this](int row, int, int previous, int) {
                         if (row != previous) dispatch([&] { user_moved(row); });
                     });
}

uint32_t Grid::record_of_row(int row) const {
    return row >= 0 && row < int(records_.size()) ? records_[size_t(row)] : 0;
}

void Grid::user_moved(int row) {
    table::Table* t = table_in_use(text(Prop::RecordSource));
    uint32_t record = record_of_row(row);
    if (t && record != 0 && t->recno() != record) t->go_to(record);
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
    if (p == Prop::RowHeight) {
        int h = std::max(1, int(std::lround(number(p))));
        table_->verticalHeader()->setDefaultSectionSize(h);
        for (int r = 0; r < table_->rowCount(); ++r) table_->setRowHeight(r, h);
        return;
    }
    if (p == Prop::HeaderHeight) {
        int h = std::max(0, int(std::lround(number(p))));
        table_->horizontalHeader()->setVisible(h > 0);
        if (h > 0) table_->horizontalHeader()->setFixedHeight(h);
        return;
    }
    Object::apply(p, v);
}

void Grid::on_refresh() {
    load_rows();
}

void Grid::load_rows() {
    const std::string alias = text(Prop::RecordSource);
    table::Table* t = alias.empty() ? nullptr : table_in_use(alias);
    QSignalBlocker block(table_);
    records_.clear();
    if (!t) {
        table_->setRowCount(0);
        return;
    }
    auto fields = t->fields();
    if (columns().empty()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            Column* c = add_object<Column>("Column" + std::to_string(i + 1));
            if (!c) continue;
            c->set(Prop::ControlSource, rt::Value(alias + "." + fields[i]->name));
            c->header()->set_caption(fields[i]->name);
        }
    }
    std::vector<ColumnReader> readers;
    auto list = columns();
    for (size_t i = 0; i < list.size(); ++i) {
        std::string source = list[i]->text(Prop::ControlSource);
        if (source.empty() && i < fields.size()) source = fields[i]->name;
        readers.emplace_back(*t, alias, source);
    }
    std::vector<std::vector<std::string>> rows;
    int current = visit_records(*t, [&] {
        records_.push_back(t->recno());
        std::vector<std::string> row;
        for (const auto& r : readers) row.push_back(r.read());
        rows.push_back(std::move(row));
    });
    table_->setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            table_->setItem(int(r), int(c), new QTableWidgetItem(qt_text(rows[r][c])));
    if (current >= 0) {
        table_->setCurrentCell(current, std::max(0, table_->currentColumn()));
    } else {
        table_->clearSelection();
        table_->setCurrentCell(-1, -1);
    }
}

}  // namespace ui
