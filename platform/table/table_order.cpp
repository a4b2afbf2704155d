// A table's orders: navigation in index order, seek, index on, tag deletion
// and verification, over the table's open indexes (table_indexes.h).
#include "platform/files/files.h"
#include "platform/runtime/settings.h"
#include "platform/table/table_file.h"

namespace table {

Result<Ok> Table::read_record(uint32_t n, std::string& out) {
    return read_record(n, out, exclusive_);
}

Result<Ok> Table::read_record(uint32_t n, std::string& out, bool windowed) {
    out.resize(header_.record_length);
    // A fault means the read itself failed, while false means the file ends before a full record.
    // Only the second is reported as kTableCorrupted.
    auto whole = windowed ? dbf_.read_exact(record_offset(n), out.size(), out.data())
                          : dbf_.read_now(record_offset(n), out.size(), out.data());
    if (auto* e = std::get_if<rt::Fault>(&whole)) return *e;
    if (!std::get<bool>(whole))
        return fault(err::kTableCorrupted, path_,
                     "Record " + std::to_string(n) + " lies past the end of " + path_);
    return Ok{};
}

// Rewrites the single flags byte at offset 28 and leaves the other flags as they are. header_
// follows only after the write succeeds, so memory does not claim a flag that the file lacks.
Result<Ok> Table::set_index_flag(bool on) {
    if (auto r = check_writable(); failed(r)) return r;
    const uint8_t flags = on ? uint8_t(header_.flags | table_flag::kStructuralIndex)
                             : uint8_t(header_.flags & ~table_flag::kStructuralIndex);
    if (auto r = dbf_.write_at(28, std::string(1, char(flags))); failed(r)) return r;
    header_.flags = flags;
    return Ok{};
}

// From the entry the order landed on, in steps of +1 or -1, to the first
// whose record is shown.
Result<Ok> Table::move_in_order(Result<std::optional<uint32_t>> landed, int step) {
    for (;; landed = indexes_->step(step)) {
        if (auto* f = std::get_if<rt::Fault>(&landed)) return *f;
        const std::optional<uint32_t> n = std::get<std::optional<uint32_t>>(landed);
        if (!n) return step > 0 ? end_of_file() : beginning_of_file();
        // shows takes no record number, so the record has to be loaded before it is asked.
        if (auto r = load(*n); failed(r)) return r;
        auto shown = shows(step);
        if (auto* f = std::get_if<rt::Fault>(&shown)) return *f;
        // Beyond the range the walk ends as if the index had run out, without reading the
        // remaining entries.
        if (std::get<Shown>(shown) == Shown::PastRange)
            return step > 0 ? end_of_file() : beginning_of_file();
        if (std::get<Shown>(shown) == Shown::Yes) {
            // Only eof_ is cleared here. bof_ is left to the callers, because ordered_skip needs
            // it to stay set while it walks back to the first visible record.
            eof_ = false;
            return Ok{};
        }
    }
}

// Goes to the first visible record, or to the last when bottom is true. If none is visible the
// walk ends with kEndOfFile going down or kBeginningOfFile going up; both count as success, with
// the table parked at the end and bof_ set as well.
Result<Ok> Table::ordered_top(bool bottom) {
    if (auto r = indexes_->refresh(); failed(r)) return r;
    bof_ = false;
    auto r = move_in_order(order_start(bottom), bottom ? -1 : 1);
    if (failed(r)) {
        const int n = std::get<rt::Fault>(r).number;
        if (n != err::kEndOfFile && n != err::kBeginningOfFile) return r;
        park_at_end();
        bof_ = true;
    }
    return Ok{};
}

// Counts visible records only, because move_in_order passes over hidden ones. Running off either
// end is a success that shows in the position and bof_; other faults are returned.
Result<Ok> Table::ordered_skip(int64_t n) {
    if (auto r = indexes_->refresh(); failed(r)) return r;
    const int step = n > 0 ? 1 : -1;
    // From the end of file the way back starts at the bottom.
    auto next = eof_ ? indexes_->top(true) : indexes_->step_from(recno_, record_, step);
    for (int64_t left = n > 0 ? n : -n; left > 0; --left) {
        auto r = move_in_order(std::move(next), step);
        if (failed(r)) {
            const int number = std::get<rt::Fault>(r).number;
            if (number == err::kEndOfFile) {
                park_at_end();
                return Ok{};
            }
            if (number != err::kBeginningOfFile) return r;
            // Before the first record: stay on the first visible one.
            bof_ = true;
            if (failed(move_in_order(order_start(false), 1))) park_at_end();
            return Ok{};
        }
        bof_ = false;
        // The index moves on only while another record is still wanted. For n = 3 the first entry
        // comes from step_from and two more from here, at left = 3 and 2; a step at left = 1 would
        // put the index ahead of the loaded record.
        if (left > 1) next = indexes_->step(step);
    }
    return Ok{};
}

// attempt yields a value only when the lambda succeeds, so a fault reaches the caller as false.
// The other methods that take a where work the same way.
bool Table::set_order(std::string_view tag, std::optional<bool> descending, Where where) {
    return attempt<Ok>(where, [&] { return indexes_->set_order(tag, descending); }).has_value();
}

std::string Table::order() const {
    return ordered() ? indexes_->order()->name() : std::string();
}

bool Table::order_descending() const {
    return ordered() && indexes_->descending();
}

std::vector<TagInfo> Table::tags() const {
    return indexes_->tags();
}

bool Table::seek(const rt::Value& key, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           refresh_count();
                           if (auto r = indexes_->refresh(); failed(r)) return r;
                           // Cleared before the search, so that a fault on the way does not leave
                           // the last seek's answer standing.
                           found_ = false;
                           const bool exact = rt::settings().exact;
                           const bool near = rt::settings().near;
                           auto s = indexes_->seek(key, exact, near);
                           if (auto* f = std::get_if<rt::Fault>(&s)) return *f;
                           const TableIndexes::Seek& hit = std::get<TableIndexes::Seek>(s);
                           if (!hit.recno || failed(move_in_order(hit.recno, 1))) {
                               park_at_end();
                               return Ok{};
                           }
                           bof_ = false;
                           // A hidden match leaves the pointer on the next record
                           // only under near.
                           found_ = hit.found && indexes_->matches(hit.sought, exact);
                           if (!found_ && !near) park_at_end();
                           return Ok{};
                       })
        .has_value();
}

bool Table::index_on(const IndexRequest& request, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           // An index is built over records on disk only.
                           if (auto r = write_held_records(); failed(r)) return r;
                           refresh_count();
                           if (auto r = indexes_->create(request); failed(r)) return r;
                           return ordered_top(false);
                       })
        .has_value();
}

bool Table::open_index(const std::string& path, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = write_held_records(); failed(r)) return r;
                           return indexes_->open_file(files::resolve(path), false);
                       })
        .has_value();
}

bool Table::close_indexes(Where where) {
    return attempt<Ok>(where, [&] { return indexes_->close_files(); }).has_value();
}

bool Table::delete_tag(std::string_view tag, Where where) {
    return attempt<Ok>(where, [&] { return indexes_->delete_tag(tag); }).has_value();
}

bool Table::delete_all_tags(Where where) {
    return attempt<Ok>(where, [&] { return indexes_->delete_all_tags(); }).has_value();
}

// If the pending writes fail, that fault's message is the only one returned and no index is
// checked.
std::vector<std::string> Table::verify_indexes() {
    if (auto r = write_all(); failed(r)) return {std::get<rt::Fault>(r).message};
    refresh_count();
    return indexes_->verify();
}

uint64_t Table::order_pages_read() const {
    return indexes_->pages_read();
}

}  // namespace table
