// The lazy record model: batches read on the view's demand, kept once read.
#include "platform/ui/record_model.h"

#include "platform/runtime/flag_scope.h"
#include "platform/table/table.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/table_source.h"

namespace ui {

namespace {

// About two pages of a view.
constexpr size_t kBatch = 64;

}  // namespace

RecordModel::RecordModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordModel::reset(RecordLayout layout) {
    beginResetModel();
    layout_ = std::move(layout);
    table_ = layout_.alias.empty() ? nullptr : table_in_use(layout_.alias);
    rows_.clear();
    // Without a table the model counts as fully read, which stops further reading.
    complete_ = table_ == nullptr;
    endResetModel();
    // Reading waits until the reset has ended because it announces its rows as an insertion, which
    // must not be nested inside a reset.
    read_batch();
}

void RecordModel::set_title(int column, const QString& title) {
    if (column < 0 || column >= int(layout_.titles.size())) return;
    layout_.titles[size_t(column)] = title;
    // Callers count columns from the first source, the view from the marks column: with marks on,
    // column 2 is section 3.
    const int section = column + first_column();
    emit headerDataChanged(Qt::Horizontal, section, section);
}

void RecordModel::set_look(CellLook cells, HeaderLook headers) {
    cell_look_ = std::move(cells);
    header_look_ = std::move(headers);
}

void RecordModel::look_changed() {
    const int columns = columnCount();
    if (columns == 0) return;
    emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, columns - 1));
}

// Looks the alias up anew on each call and compares addresses only, so a pointer to a closed table
// is not followed. Methods here reach the table through this and must handle nullptr.
table::Table* RecordModel::table() const {
    if (!table_ || table_in_use(layout_.alias) != table_) return nullptr;
    return table_;
}

// Reads up to kBatch records after the last one kept, then announces them in one insertion. The
// table's pointer and the selected work area are borrowed meanwhile, so the place is saved first
// and put back before any view hears of the new rows.
void RecordModel::read_batch() {
    if (reading_) return;  // a view asking again while rows go in
    table::Table* t = complete_ ? nullptr : table();
    if (!t) {
        complete_ = true;
        return;
    }
    rt::FlagScope done(reading_);
    const PointerPlace saved = place_of(*t);
    AreaSelection selected(layout_.alias);
    std::vector<ColumnReader> readers;
    for (const std::string& source : layout_.sources)
        readers.emplace_back(*t, layout_.alias, source);
    // The pointer was put back after the previous batch, so reading resumes by returning to the
    // last kept record and stepping one on. If either move fails, nothing is read and the model
    // becomes complete.
    bool more = rows_.empty() ? t->go_top() : t->go_to(rows_.back().recno) && t->skip(1);
    std::vector<Row> batch;
    while (more && !t->eof() && batch.size() < kBatch) {
        Row row{t->recno(), t->deleted(), {}};
        for (const ColumnReader& r : readers) row.cells.push_back(qt_text(r.read()));
        batch.push_back(std::move(row));
        more = t->skip(1);  // false: an error continued, the records so far
    }
    // With exactly 64 records the loop stops on the full batch, but the last skip has already
    // reached the end, so no empty batch is needed to find that out.
    complete_ = !more || t->eof();
    // Inserting rows can run view code, which should find the record pointer where the user left
    // it.
    put_back(*t, saved);
    if (batch.empty()) return;
    const int first = int(rows_.size());
    // Qt takes the last row inclusively: 64 new rows after 64 kept ones are announced as 64 to
    // 127.
    beginInsertRows(QModelIndex(), first, first + int(batch.size()) - 1);
    for (Row& row : batch) rows_.push_back(std::move(row));
    endInsertRows();
}

uint32_t RecordModel::record_of_row(int row) const {
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].recno : 0;
}

// Searches the kept rows in order and reads another batch each time it runs out. For a record in
// the 100th row with 64 rows kept, the search reaches index 64, reads on and returns 99.
int RecordModel::current_row() {
    table::Table* t = table();
    if (!t || t->eof()) return -1;
    const uint32_t at = t->recno();
    for (size_t i = 0;; ++i) {
        if (i == rows_.size()) {
            if (complete_) return -1;
            read_batch();
            // A read that adds nothing, as when one is already in progress, ends the search here
            // instead of looping forever.
            if (i == rows_.size()) return -1;
        }
        if (rows_[i].recno == at) return int(i);
    }
}

void RecordModel::move_pointer(int row) {
    table::Table* t = table();
    const uint32_t record = record_of_row(row);
    // The table is left alone when it is already on the record, which avoids a needless move.
    if (t && record != 0 && t->recno() != record) t->go_to(record);
}

int RecordModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(layout_.titles.size()) + first_column();
}

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const int column = index.column() - first_column();
    if (role != Qt::DisplayRole) {
        // The owner is asked only about these three roles; any other gets an empty answer, so the
        // view keeps its defaults. Headers, by contrast, pass each role but the display text to
        // their look.
        const bool painted =
            role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::DecorationRole;
        return painted && cell_look_ && column >= 0 ? cell_look_(index.row(), column, role)
                                                    : QVariant();
    }
    const Row& row = rows_[size_t(index.row())];
    // A negative column can only be the marks column, since the shift by first_column turns its 0
    // into -1.
    if (column < 0) return row.deleted ? QString("■") : QString();
    return column < int(row.cells.size()) ? row.cells[size_t(column)] : QString();
}

QVariant RecordModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) {
        const int column = section - first_column();
        return o == Qt::Horizontal && header_look_ && column >= 0 ? header_look_(column, role)
                                                                  : QVariant();
    }
    if (o == Qt::Vertical) {
        if (!layout_.marks) return section + 1;
        return QString::number(record_of_row(section));
    }
    const int column = section - first_column();
    if (column < 0 || column >= int(layout_.titles.size())) return QString();
    return layout_.titles[size_t(column)];
}

bool RecordModel::canFetchMore(const QModelIndex& parent) const {
    // Checking the table too stops the view from asking on after it was closed, even though
    // complete_ may still be false.
    return !parent.isValid() && !complete_ && table() != nullptr;
}

void RecordModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) read_batch();
}

}  // namespace ui
