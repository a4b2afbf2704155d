// The browse window on a QTableView over a snapshot of the records.
#include "platform/ui/browse_window.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/table/table.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/table_source.h"

namespace ui {

namespace {

struct Row {
    uint32_t recno = 0;
    bool deleted = false;
    std::vector<QString> cells;
};

class RecordModel : public QAbstractTableModel {
public:
    RecordModel(std::vector<QString> fields, std::vector<Row> rows, QObject* parent)
        : QAbstractTableModel(parent), fields_(std::move(fields)), rows_(std::move(rows)) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(fields_.size()) + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const Row& row = rows_[size_t(index.row())];
        if (index.column() == 0) return row.deleted ? QString("■") : QString();
        return row.cells[size_t(index.column() - 1)];
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Vertical) return QString::number(rows_[size_t(section)].recno);
        return section == 0 ? QString() : fields_[size_t(section - 1)];
    }

private:
    std::vector<QString> fields_;
    std::vector<Row> rows_;
};

class BrowseWindow : public ToolWindow {
public:
    using ToolWindow::open;
};

// The shown records, the pointer put back afterwards.
std::vector<Row> read_rows(table::Table& t, const std::vector<const table::Field*>& fields,
                           int& current_row) {
    std::vector<Row> rows;
    current_row = visit_records(t, [&] {
        Row row{t.recno(), t.deleted(), {}};
        for (const table::Field* f : fields) row.cells.push_back(qt_text(cell_text(t, *f)));
        rows.push_back(std::move(row));
    });
    return rows;
}

}  // namespace

std::shared_ptr<ToolWindow> open_browse(const BrowseOptions& options) {
    table::Session& session = table::Session::current();
    int area = session.current_area();
    if (!options.alias.empty()) {
        area = session.area_of(options.alias);
        if (area == 0) {
            rt::raise(rt::Fault(rt::kErrAliasNotFound, "", options.alias));
            return nullptr;
        }
    }
    table::Table* t = session.require(area);
    if (!t) return nullptr;
    std::string alias = session.alias(area);
    std::string title = options.title.empty() ? alias : options.title;
    DialogRequest request{.kind = DialogKind::Browse, .text = alias, .title = title};
    if (ask_responder(request) || shows_nothing()) return nullptr;

    auto fields = t->fields();
    std::vector<QString> names;
    for (const table::Field* f : fields) names.push_back(qt_text(f->name));
    int current_row = -1;
    std::vector<Row> rows = read_rows(*t, fields, current_row);

    auto* frame = new QWidget;
    frame->setObjectName("browse_window");
    frame->setWindowTitle(qt_text(title));
    auto* view = new QTableView(frame);
    view->setObjectName("browse_grid");
    view->setModel(new RecordModel(std::move(names), std::move(rows), view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->resizeSection(0, 24);
    if (current_row >= 0) view->selectRow(current_row);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    frame->resize(800, 500);
    auto window = std::make_shared<BrowseWindow>();
    window->open(frame);
    return window;
}

}  // namespace ui
