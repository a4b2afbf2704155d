// Row buffering: the current record's changes held in memory until the row is
// committed, and the edit state they give.
//
// A held row is the current record: record_ carries its changed bytes and the
// edits keep the bytes it had, which the write compares against (for the keys
// and, in shared use, for the bytes another process changed meanwhile).
#include <utility>

#include "platform/table/table_file.h"

namespace table {

bool Table::set_row_buffering(bool on, Where where) {
    if (on) {
        if (!row_edits_) row_edits_.emplace();
        return true;
    }
    if (!row_edits_) return true;
    if (!attempt<Ok>(where, [&] { return write_held_row(); })) return false;
    row_edits_.reset();
    return true;
}

bool Table::commit_row(Where where) {
    return attempt<Ok>(where, [&] { return write_held_row(); }).has_value();
}

void Table::revert_row() {
    if (!row_edits_ || !row_edits_->held()) return;
    if (row_edits_->recno == recno_ && !eof_) record_ = row_edits_->original;
    *row_edits_ = RowEdits{};
}

std::vector<int> Table::edit_state() const {
    const RowEdits* held = row_edits_ && row_edits_->held() && row_edits_->recno == recno_ && !eof_
                               ? &*row_edits_
                               : nullptr;
    const int same = held && held->appended ? 3 : 1;
    std::vector<int> state{held && held->mark_changed ? same + 1 : same};
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        if (header_.fields[i].system()) continue;
        state.push_back(held && held->changed[i] ? same + 1 : same);
    }
    return state;
}

// The held row is taken off the buffer before its write, whose own first step
// writes what is pending; a failed write leaves it held.
Result<Ok> Table::write_held_row() {
    if (!row_edits_ || !row_edits_->held()) return Ok{};
    RowEdits held = std::exchange(*row_edits_, RowEdits{});
    if (held.recno != recno_ || eof_ || record_ == held.original) return Ok{};
    auto r = write_record(held.original);
    if (failed(r)) *row_edits_ = std::move(held);
    return r;
}

Result<Ok> Table::hold_field(const Field& f, const rt::Value& v) {
    std::string before = record_;
    if (auto r = set_field(f, v, record_); failed(r)) {
        record_ = std::move(before);
        return r;
    }
    if (!row_edits_->held())
        *row_edits_ = RowEdits{recno_, false, std::move(before), false,
                               std::vector<bool>(header_.fields.size(), false)};
    row_edits_->changed[size_t(&f - header_.fields.data())] = true;
    return Ok{};
}

Result<Ok> Table::hold_mark(char mark) {
    if (!row_edits_->held())
        *row_edits_ = RowEdits{recno_, false, record_, false,
                               std::vector<bool>(header_.fields.size(), false)};
    if (record_[0] != mark) row_edits_->mark_changed = true;
    record_[0] = mark;
    return Ok{};
}

void Table::hold_appended() {
    *row_edits_ =
        RowEdits{recno_, true, record_, false, std::vector<bool>(header_.fields.size(), false)};
}

}  // namespace table
