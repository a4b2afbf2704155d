// Record writes of an open table: replace, append, delete and recall, the
// header's count and date, index notification, and record and file locks.
//
// An append writes the record and the end byte before the header count, so a
// crash part-way leaves a whole record that the count does not yet cover
// rather than a count without its record. In shared use every write goes
// straight to the file. In exclusive use, appended records, their memo blocks
// and the count are held in memory while their disk space can be reserved, and
// go out in the same order in large pieces: when they fill a piece, before any
// other write, and on flush, close and the whole table operations. The index
// pages of the changes are held too and go out after the records: when they
// fill their bound, on flush, close, verify and the whole table operations. A
// failure there takes the table back to the records the file's count covers,
// with its tags, and says how many appends were lost.
#include <algorithm>

#include "platform/table/byte_order.h"
#include "platform/table/field_codec.h"
#include "platform/table/lock_retry.h"
#include "platform/table/record_bytes.h"
#include "platform/table/record_merge.h"
#include "platform/table/table_file.h"

namespace table {

Result<Ok> Table::check_writable() const {
    if (read_only_)
        return fault(err::kReadOnly, path_,
                     "Cannot update the table " + path_ + ": it is read-only");
    return Ok{};
}

Result<Ok> Table::write_update_date() {
    if (date_stamped_) return Ok{};
    stamp_update_date(header_);
    std::string d = {char(header_.update_yy), char(header_.update_mm), char(header_.update_dd)};
    if (auto r = dbf_.write_at(1, d); failed(r)) return r;
    date_stamped_ = true;
    return Ok{};
}

Result<Ok> Table::write_count() {
    std::string c(4, '\0');
    bytes::put_le(c, 0, header_.record_count, 4);
    return dbf_.write_at(4, c);
}

// Writes the current record over its place in the file, under a record lock
// in shared use unless this table holds one already. In shared use each field
// this process changed goes whole onto the record as the file holds it under
// the lock, so that another process's change of the other fields stays and
// the keys change from the record's true state.
Result<Ok> Table::write_record(const std::string& given_before) {
    if (auto r = check_writable(); failed(r)) return r;
    if (eof_) return end_of_file();
    const bool own_lock =
        exclusive_ || file_locked_ ||
        std::find(record_locks_.begin(), record_locks_.end(), recno_) != record_locks_.end();
    if (!own_lock &&
        lock_with_retry([&] { return dbf_.lock_record(recno_); }) != LockResult::Granted)
        return fault(err::kRecordLocked, path_, "Record is in use by another user");
    const auto unlock = [&] {
        if (!own_lock) dbf_.unlock_record(recno_);
    };
    std::string before = given_before;
    if (!exclusive_) {
        std::string on_file;
        if (auto r = read_record(recno_, on_file); failed(r)) {
            unlock();
            return r;
        }
        record_ = merge_changed_fields(header_, before, record_, on_file);
        before = std::move(on_file);
    }
    if (auto r = write_held_records(); failed(r)) {
        unlock();
        return r;
    }
    auto r = indexes_->check_change(recno_, before, record_);
    if (!failed(r)) r = write_update_date();
    if (!failed(r))
        r = dbf_.write_at(
            int64_t(header_.header_length) + int64_t(recno_ - 1) * header_.record_length, record_);
    unlock();
    if (failed(r)) {
        indexes_->release();
        return r;
    }
    if (auto r = indexes_->record_changed(recno_, before, record_); failed(r)) return r;
    return indexes_->held_full() ? write_all() : Result<Ok>(Ok{});
}

Result<Ok> Table::set_field(const Field& f, const rt::Value& v, std::string& record) {
    if (!f.in_memo_file()) return encode_field(header_, f, v, record, *codepage_);
    if (v.is_null() && v.kind() != rt::Kind::Object) {
        if (!f.nullable())
            return fault(err::kNullRefused, f.name,
                         "Field " + f.name + " does not accept null values");
        set_memo_block(f, record, 0);
        set_null(header_, f, record, true);
        return Ok{};
    }
    auto bytes = encode_memo(f, v, *codepage_);
    if (auto* e = std::get_if<rt::Fault>(&bytes)) return *e;
    const MemoBytes& m = std::get<MemoBytes>(bytes);
    auto block = store_memo(m.type, m.data);
    if (auto* e = std::get_if<rt::Fault>(&block)) return *e;
    set_memo_block(f, record, std::get<uint32_t>(block));
    set_null(header_, f, record, false);
    return Ok{};
}

Result<uint32_t> Table::store_memo(uint32_t type, std::string_view data) {
    if (data.empty()) return uint32_t{0};
    if (!memo_) return fault(err::kMemoInvalid, path_, "Memo file is missing or is invalid");
    if (holding() && !memo_->can_hold(data.size()))
        if (auto r = write_held_records(); failed(r)) return std::get<rt::Fault>(r);
    return memo_->append(type, data);
}

bool Table::replace(std::string_view name, const rt::Value& value, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           const Field* f = find_field(name);
                           if (!f)
                               return fault(err::kFieldNotFound, std::string(name),
                                            "Field " + std::string(name) + " is not found");
                           if (auto r = check_writable(); failed(r)) return r;
                           if (eof_) return end_of_file();
                           if (row_edits_) return hold_field(*f, value);
                           std::string before = record_;
                           if (auto r = set_field(*f, value, record_); failed(r)) {
                               record_ = before;
                               return r;
                           }
                           auto r = write_record(before);
                           if (failed(r)) record_ = before;
                           return r;
                       })
        .has_value();
}

Result<Ok> Table::append_record(std::string record, const std::vector<bool>& given) {
    if (auto r = check_writable(); failed(r)) return r;
    if (auto r = write_held_row(); failed(r)) return r;
    const bool own_lock = exclusive_ || file_locked_;
    if (!own_lock && lock_with_retry([&] { return dbf_.lock_record(0); }) != LockResult::Granted)
        return fault(err::kLockedByOther, path_, "File is in use by another user");
    auto unlock = [&] {
        if (!own_lock) dbf_.unlock_record(0);
        indexes_->release();
    };
    refresh_count();
    if (validation_ & 2) {
        auto physical = physical_records();
        if (auto* e = std::get_if<rt::Fault>(&physical)) {
            unlock();
            return *e;
        }
        if (std::get<uint64_t>(physical) != header_.record_count) {
            unlock();
            return fault(err::kTableCorrupted, path_, "Table " + path_ + " has become corrupted");
        }
    }
    const uint32_t n = count_ + 1;
    if (record_offset(n) + header_.record_length + 1 > 0x7FFFFFFF) {
        unlock();
        return fault(err::kDiskFull, path_, "Table would exceed 2 GB");
    }
    // Autoincrement fields take their next value and the descriptor keeps the
    // one after. A value the caller gives is kept, and the next value moves
    // above it, so a copied record keeps its number.
    const std::string head_before = serialise_header(header_);
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        Field& f = header_.fields[i];
        if (!f.autoincrement()) continue;
        const uint32_t step = f.autoinc_step ? f.autoinc_step : 1;
        if (i < given.size() && given[i]) {
            int64_t value = int32_t(bytes::le(record, f.offset, 4));
            if (value + step > int64_t(f.autoinc_next)) f.autoinc_next = uint32_t(value + step);
        } else {
            bytes::put_le(record, f.offset, f.autoinc_next, 4);
            f.autoinc_next += step;
        }
    }
    auto r = indexes_->check_change(n, {}, record);
    if (!failed(r)) r = write_update_date();
    if (!failed(r)) r = write_appended(n, record, head_before);
    if (failed(r)) {
        unlock();
        return r;
    }
    count_ = n;
    record_ = std::move(record);
    recno_ = n;
    eof_ = bof_ = false;
    // The keys go in before the header lock goes, so appends keep their order.
    r = indexes_->record_changed(n, {}, record_);
    unlock();
    if (row_edits_) hold_appended();
    if (failed(r)) return r;
    return indexes_->held_full() ? write_all() : Result<Ok>(Ok{});
}

int64_t Table::record_offset(uint32_t n) const {
    return int64_t(header_.header_length) + int64_t(n - 1) * header_.record_length;
}

Result<uint64_t> Table::physical_records() const {
    auto size = dbf_.size();
    if (auto* e = std::get_if<rt::Fault>(&size)) return *e;
    return uint64_t(std::max<int64_t>(0, std::get<int64_t>(size) - header_.header_length)) /
           header_.record_length;
}

bool Table::holding() const {
    return dbf_.holding();
}

// Holds record n while appends are held and its space is reserved; else
// writes what is held, then the record with the end byte, then the header.
Result<Ok> Table::write_appended(uint32_t n, const std::string& record,
                                 const std::string& head_before) {
    const int64_t at = record_offset(n);
    const std::string bytes = record + '\x1A';
    if (holding() && dbf_.hold(at, bytes)) {
        if (!written_head_) written_head_ = head_before;
        header_.record_count = n;
        const bool full = dbf_.held_full() || (memo_ && memo_->file().held_full());
        return full ? write_held_records() : Result<Ok>(Ok{});
    }
    if (auto r = write_held_records(); failed(r)) return r;
    if (auto r = dbf_.write_at(at, bytes); failed(r)) {
        // A part-written record is cut off again and the end byte restored.
        if (dbf_.truncate(at).index() == 0) (void)dbf_.write_at(at, "\x1A");
        return r;
    }
    header_.record_count = n;
    return write_header_changes(head_before);
}

// Writes the count and the autoincrement values that differ from before.
Result<Ok> Table::write_header_changes(const std::string& before) {
    const std::string head = serialise_header(header_);
    if (head.compare(4, 4, before, 4, 4) != 0)
        if (auto r = dbf_.write_at(4, head.substr(4, 4)); failed(r)) return r;
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        const size_t d = kPrefixSize + i * kDescriptorSize + 19;
        if (head.compare(d, 5, before, d, 5) != 0)
            if (auto r = dbf_.write_at(int64_t(d), head.substr(d, 5)); failed(r)) return r;
    }
    return Ok{};
}

Result<Ok> Table::write_held_records() {
    if (auto r = write_held_row(); failed(r)) return r;
    Result<Ok> r = memo_ ? memo_->write_held() : Result<Ok>(Ok{});
    if (!failed(r)) r = dbf_.write_held();
    if (!failed(r) && written_head_) r = write_header_changes(*written_head_);
    if (auto* e = std::get_if<rt::Fault>(&r)) {
        drop_unwritten(*e);
        return r;
    }
    written_head_.reset();
    return Ok{};
}

Result<Ok> Table::write_all() {
    if (auto r = write_held_records(); failed(r)) return r;
    return indexes_ ? indexes_->write_held() : Result<Ok>(Ok{});
}

// Cuts the table back to the records the file's count covers and names the
// appends lost in the fault's message.
void Table::drop_unwritten(rt::Fault& why) {
    if (!written_head_) return;
    const uint32_t kept = uint32_t(bytes::le(*written_head_, 4, 4));
    const uint32_t lost = header_.record_count - kept;
    written_head_.reset();
    header_.record_count = count_ = kept;
    const int64_t end = record_offset(kept + 1);
    if (dbf_.truncate(end).index() == 0) (void)dbf_.write_at(end, "\x1A");
    if (recno_ > kept) park_at_end();
    (void)indexes_->table_rewritten();  // the tags lose the appends too; the first fault stays
    if (why.message.empty()) why.message = rt::standard_message(why.number, why.parameter);
    why.message += " (" + std::to_string(lost) + " appended records were not written)";
}

bool Table::append_blank(Where where) {
    return attempt<Ok>(where, [&] { return append_record(blank_record(header_), {}); }).has_value();
}

bool Table::insert_from(const rt::Object& values, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = check_writable(); failed(r)) return r;
                           std::string record = blank_record(header_);
                           std::vector<bool> given(header_.fields.size(), false);
                           for (size_t i = 0; i < header_.fields.size(); ++i) {
                               const Field& f = header_.fields[i];
                               if (f.system() || f.type == '0' || !values.has_property(f.name))
                                   continue;
                               rt::Value v = values.get_property(f.name);
                               if (auto r = set_field(f, v, record); failed(r)) return r;
                               given[i] = f.autoincrement() && v.is_numeric() && !v.is_null();
                           }
                           return append_record(std::move(record), given);
                       })
        .has_value();
}

bool Table::delete_record(Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = check_writable(); failed(r)) return r;
                           if (eof_) return end_of_file();
                           if (row_edits_) return hold_mark('*');
                           std::string before = record_;
                           put_bytes(record_, 0, "*");
                           auto r = write_record(before);
                           if (failed(r)) record_ = before;
                           return r;
                       })
        .has_value();
}

bool Table::recall(Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = check_writable(); failed(r)) return r;
                           if (eof_) return Ok{};
                           if (row_edits_) return hold_mark(' ');
                           std::string before = record_;
                           put_bytes(record_, 0, " ");
                           auto r = write_record(before);
                           if (failed(r)) record_ = before;
                           return r;
                       })
        .has_value();
}

bool Table::flush(Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (read_only_) return Ok{};
                           if (auto r = write_all(); failed(r)) return r;
                           if (auto r = dbf_.sync(); failed(r)) return r;
                           if (memo_)
                               if (auto r = memo_->file().sync(); failed(r)) return r;
                           return indexes_->sync();
                       })
        .has_value();
}

bool Table::close(Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           auto r = write_all();
                           release_files();
                           return r;
                       })
        .has_value();
}

bool Table::lock_record(uint32_t n, Where where) {
    return attempt<Ok>(
               where,
               [&]() -> Result<Ok> {
                   if (exclusive_ || file_locked_) return Ok{};
                   if (std::find(record_locks_.begin(), record_locks_.end(), n) !=
                       record_locks_.end())
                       return Ok{};
                   if (lock_with_retry([&] { return dbf_.lock_record(n); }) != LockResult::Granted)
                       return fault(err::kRecordLocked, path_, "Record is in use by another user");
                   record_locks_.push_back(n);
                   dbf_.set_read_window(true);  // the record as it is now
                   return Ok{};
               })
        .has_value();
}

bool Table::lock_file(Where where) {
    return attempt<Ok>(
               where,
               [&]() -> Result<Ok> {
                   if (exclusive_ || file_locked_) return Ok{};
                   for (uint32_t n : record_locks_) dbf_.unlock_record(n);
                   record_locks_.clear();
                   if (lock_with_retry([&] { return dbf_.lock_file(); }) != LockResult::Granted)
                       return fault(err::kLockedByOther, path_, "File is in use by another user");
                   file_locked_ = true;
                   dbf_.set_read_window(true);  // the records as they are now
                   return Ok{};
               })
        .has_value();
}

void Table::unlock_all() {
    if (file_locked_) dbf_.unlock_file();
    for (uint32_t n : record_locks_) dbf_.unlock_record(n);
    record_locks_.clear();
    file_locked_ = false;
}

}  // namespace table
