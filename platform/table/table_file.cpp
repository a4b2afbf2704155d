// Opening and closing a table, the record pointer and field reads.
#include "platform/table/table_file.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/files/install.h"
#include "platform/runtime/settings.h"
#include "platform/table/byte_order.h"
#include "platform/table/companion_names.h"
#include "platform/table/field_codec.h"
#include "platform/table/lock_retry.h"
#include "platform/table/open_tables.h"
#include "platform/table/record_object.h"

namespace table {

namespace {

// The table keeps the address of the page returned here for as long as it is open, so the
// reference must name an object that outlives the table.
const rt::CodePage& page_of_mark(uint8_t mark) {
    // Unmarked tables and pages without a converter here read as 1252, which
    // keeps every byte as it is through a read and a write.
    const rt::CodePage* cp = rt::CodePage::find(mark ? rt::codepage_from_mark(mark) : 1252);
    // A page that cannot be found ends here, so the caller has no null to handle.
    return cp ? *cp : rt::CodePage::application();
}

}  // namespace

// The table is built up in its unique_ptr, so an early return destroys it half made and the
// destructor closes what was opened so far. Steps that undo themselves there depend on flags such
// as registered_, which must be set only once the step has succeeded.
Result<std::unique_ptr<Table>> Table::open(const std::string& given, const OpenOptions& options) {
    // A set whose installation a crash cut short is made whole first.
    (void)files::finish_interrupted(files::folder_of(files::resolve(given)));
    const std::string path = files::resolve(given);
    std::unique_ptr<Table> t(new Table());
    t->path_ = path;
    t->exclusive_ = options.exclusive;
    t->validation_ = options.validation;
    auto file = OsFile::open(path, options.read_only);
    // A file that may not be written is tried again read-only. The caller gets no error for it: a
    // table asked for writable can come back with read_only() true.
    if (auto* e = std::get_if<rt::Fault>(&file);
        e && e->number == err::kAccessDenied && !options.read_only)
        file = OsFile::open(path, true);
    if (auto* e = std::get_if<rt::Fault>(&file)) {
        if (e->number == err::kFileNotFound)
            return fault(err::kFileNotFound, given, "File does not exist: " + given);
        return *e;
    }
    t->dbf_ = std::move(std::get<OsFile>(file));
    t->read_only_ = t->dbf_.read_only();
    // The device and inode identify the file itself, so the same table reached by another path or
    // a link is caught too. Asking before the usage lock gives a second open in this process its
    // own error 3 and not a lock conflict.
    if (open_tables::contains(t->dbf_.device(), t->dbf_.inode())) return fault(err::kInUse, given);
    switch (t->dbf_.lock_usage(options.exclusive)) {
        case LockResult::Granted:
            break;
        case LockResult::Conflict:
            return fault(options.exclusive ? err::kAccessDenied : err::kLockedByOther, given);
        case LockResult::Failed:
            return fault(err::kAccessDenied, given);
    }
    // The header's length stands in its fixed prefix, so the prefix is read first and the whole
    // header in a second read.
    auto prefix = t->dbf_.read_at(0, kPrefixSize);
    if (auto* e = std::get_if<rt::Fault>(&prefix)) return *e;
    auto length = header_length_of(std::get<std::string>(prefix));
    if (auto* e = std::get_if<rt::Fault>(&length)) return *e;
    auto head = t->dbf_.read_at(0, std::get<uint16_t>(length));
    if (auto* e = std::get_if<rt::Fault>(&head)) return *e;
    auto header = parse_header(std::get<std::string>(head));
    if (auto* e = std::get_if<rt::Fault>(&header)) {
        // The parser sees only bytes, so the name the caller gave is filled in here for the error
        // message.
        e->parameter = given;
        return *e;
    }
    t->header_ = std::move(std::get<Header>(header));
    // A table version that is not written here stays open for reading only, even when the file
    // itself allows writing.
    t->read_only_ = t->read_only_ || !t->header_.writable_version();
    auto records = t->physical_records();
    if (auto* e = std::get_if<rt::Fault>(&records)) return *e;
    uint64_t physical = std::get<uint64_t>(records);
    // Another writer's append lies between its record and its count: in
    // shared use the two are compared again under the header lock.
    if ((options.validation & 1) && physical != t->header_.record_count && !options.exclusive &&
        lock_with_retry([&] { return t->dbf_.lock_record(0); }) == LockResult::Granted) {
        // Both sides are read afresh under the lock. If the first look saw 10 in the header and 11
        // records in the file in the middle of another process's append, this look finds 11 and 11
        // and the open goes on.
        t->refresh_count();
        records = t->physical_records();
        // The lock is given back before the result is examined, so the error return below cannot
        // leave it held.
        t->dbf_.unlock_record(0);
        if (auto* e = std::get_if<rt::Fault>(&records)) return *e;
        physical = std::get<uint64_t>(records);
    }
    if ((options.validation & 1) && physical != t->header_.record_count)
        return fault(err::kTableCorrupted, given,
                     "Table " + given + " has become corrupted: the header counts " +
                         std::to_string(t->header_.record_count) + " records, the file holds " +
                         std::to_string(physical));
    // With the check switched off the two numbers may differ, and the smaller one counts: a header
    // saying 120 over a file of 100 records gives 100, so no move reaches past the data.
    t->count_ = uint32_t(std::min<uint64_t>(t->header_.record_count, physical));
    t->codepage_ = &page_of_mark(t->header_.codepage_mark);
    // The indexes reach back into the table through IndexedTable. That base is private, so the
    // conversion has to be made inside a member.
    t->indexes_ = std::make_unique<TableIndexes>(static_cast<IndexedTable&>(*t));
    if (t->header_.has_structural_index()) {
        const std::string cdx = structural_index_path(path);
        if (!files::exists(cdx)) return fault(err::kStructuralIndexMissing, cdx);
        if (auto r = t->indexes_->open_file(cdx, true); failed(r)) return std::get<rt::Fault>(r);
    }
    if (t->header_.has_memo_fields()) {
        t->memo_path_ = memo_path_for(path);
        // The memo file follows the table's final read-only state, which the fallback and the
        // version test above may have changed.
        auto memo = MemoFile::open(t->memo_path_, t->read_only_);
        if (auto* e = std::get_if<rt::Fault>(&memo)) return *e;
        t->memo_.emplace(std::move(std::get<MemoFile>(memo)));
    }
    // The earlier test only looked; this call claims the entry and can still refuse. registered_
    // is set after it, so a refused open does not remove the entry of the table that holds it.
    if (!open_tables::add(t->dbf_.device(), t->dbf_.inode())) return fault(err::kInUse, given);
    t->registered_ = true;
    // In shared use too: a walk sees each record as it was when its window
    // was read, and memo blocks never change once written.
    t->dbf_.set_read_window(true);
    if (t->memo_) t->memo_->file().set_read_window(true);
    // Writes may be kept back only when no other opener could miss them, hence exclusive use, and
    // only when there can be writes at all.
    if (t->exclusive_ && !t->read_only_) {
        if (auto r = t->dbf_.set_holding(true); failed(r)) return std::get<rt::Fault>(r);
        if (t->memo_)
            if (auto r = t->memo_->hold_writes(); failed(r)) return std::get<rt::Fault>(r);
    }
    t->record_ = blank_record(t->header_);
    // Record 1 is loaded even when it is deleted, since the open does not go through
    // move_to_visible. An empty table is left with recno 1 and with eof and bof both true.
    if (t->count_) {
        if (auto r = t->load(1); failed(r)) return std::get<rt::Fault>(r);
        t->recno_ = 1;
        t->eof_ = t->bof_ = false;
    } else {
        t->park_at_end();
    }
    return t;
}

// Counting starts at 1 and a number is not given out again, so a table allocated at a closed one's
// address still differs from it.
uint64_t Table::next_serial() {
    static uint64_t last = 0;
    return ++last;
}

Table::~Table() {
    (void)write_all();
    release_files();
}

// The order matters: the indexes refer to the table and go first, the registry entry is found
// through the still open file's device and inode, and a cursor's files are deleted only after they
// are closed. Once the file is closed a further call does nothing.
void Table::release_files() {
    if (!dbf_.is_open()) return;
    indexes_.reset();
    if (registered_) open_tables::remove(dbf_.device(), dbf_.inode());
    dbf_.close();
    memo_.reset();
    if (temporary_) {
        (void)files::remove_file(path_);  // a cursor's files; nobody else knows them
        if (!memo_path_.empty()) (void)files::remove_file(memo_path_);
    }
}

// The pointers lead into header_.fields and hold only while that vector is unchanged. Positions in
// this list can differ from those field_at takes, because entries are left out.
std::vector<const Field*> Table::fields() const {
    std::vector<const Field*> out;
    for (const Field& f : header_.fields)
        if (!f.system() && f.type != '0') out.push_back(&f);
    return out;
}

// The alias before the dot is dropped without being compared with this table's, so a.name and
// b.name find the same field. The pointer leads into header_.fields.
const Field* Table::find_field(std::string_view name) const {
    // "alias.field" names the field after the dot.
    if (size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(dot + 1);
    int i = header_.find(name);
    return i < 0 ? nullptr : &header_.fields[size_t(i)];
}

rt::ArrayRef Table::structure() const {
    std::vector<const Field*> fs = fields();
    auto a = std::make_shared<rt::Array>(fs.size(), 18);
    for (size_t r = 0; r < fs.size(); ++r) {
        const Field& f = *fs[r];
        // Rows and columns of the array count from 1, while r counts from 0.
        a->at(r + 1, 1) = rt::Value(f.name);
        a->at(r + 1, 2) = rt::Value(std::string(1, f.type));
        a->at(r + 1, 3) = rt::Value(int(f.width));
        a->at(r + 1, 4) = rt::Value(int(f.decimals));
        a->at(r + 1, 5) = rt::Value(f.nullable());
        a->at(r + 1, 6) = rt::Value(f.binary());
        for (size_t c = 7; c <= 16; ++c) a->at(r + 1, c) = rt::Value("");
        // A field without autoincrement gives 0 here and in column 18.
        a->at(r + 1, 17) = rt::Value(int(f.autoincrement() ? f.autoinc_next : 0));
        a->at(r + 1, 18) = rt::Value(int(f.autoincrement() ? f.autoinc_step : 0));
    }
    return a;
}

// Exclusive use needs no second look, as nobody else can append. In shared use the count is the
// four bytes at offset 4, low byte first: 2C 01 00 00 is 300.
void Table::refresh_count() {
    if (exclusive_) return;
    // A count that cannot be read leaves the last one; the next record read reports the fault.
    auto prefix = dbf_.read_at(4, 4);
    auto physical = physical_records();
    if (failed(prefix) || failed(physical) || std::get<std::string>(prefix).size() != 4) return;
    uint32_t in_header = bytes::le(std::get<std::string>(prefix), 0, 4);
    header_.record_count = in_header;
    // If the header already says 300 while the file holds 299 whole records, 299 is used, so a
    // record not fully there is not reached.
    count_ = uint32_t(std::min<uint64_t>(in_header, std::get<uint64_t>(physical)));
}

// The file is asked again only when n lies past the known count, so a walk inside it costs no
// extra read per record.
bool Table::reaches(uint64_t n) {
    if (n <= count_) return true;
    refresh_count();
    return n <= count_;
}

uint32_t Table::record_count() {
    refresh_count();
    return count_;
}

// The record is read into the scratch buffer and swapped in only on success, so a failed read
// leaves the current record and its number as they were. eof_ and bof_ are left to the caller, as
// is the check that n is in range.
Result<Ok> Table::load(uint32_t n) {
    if (auto r = read_record(n, scratch_, true); failed(r)) return r;
    record_.swap(scratch_);
    recno_ = n;
    return Ok{};
}

// With 5 records the pointer rests at 6. bof_ is not touched, so a caller that finds no record
// shown sets it itself.
void Table::park_at_end() {
    record_ = blank_record(header_);
    recno_ = count_ + 1;
    eof_ = true;
}

// The first byte of a record is its deletion mark. At the end there is no record, so the answer is
// false.
bool Table::deleted() const {
    return !eof_ && record_[0] == '*';
}

// Moves from record `from` in steps of +1 or -1 to the first record shown;
// parks at the end (forward) or reports none (backward).
Result<Ok> Table::move_to_visible(uint32_t from, int step) {
    // The signed 64-bit counter lets a backward walk step from 1 to 0 and stop instead of
    // wrapping. Starting from 0, as go_bottom does on an empty table, runs no step.
    for (int64_t n = from; n >= 1 && reaches(uint64_t(n)); n += step) {
        // The record must be loaded before shows can judge it, so the pointer moves over the
        // hidden records as well.
        if (auto r = load(uint32_t(n)); failed(r)) return r;
        auto shown = shows(std::nullopt);
        if (auto* f = std::get_if<rt::Fault>(&shown)) return *f;
        if (std::get<Shown>(shown) == Shown::Yes) {
            eof_ = false;
            return Ok{};
        }
    }
    // Neither fault parks the pointer, which by now may stand on a hidden record. The callers
    // catch these two numbers and put it in its resting place.
    return step > 0 ? end_of_file() : beginning_of_file();
}

bool Table::go_top(Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           // A failure to write held appends is raised here, before the pointer
                           // has moved.
                           if (auto r = write_held_records(); failed(r)) return r;
                           refresh_count();
                           found_ = false;
                           if (ordered()) return ordered_top(false);
                           bof_ = false;
                           auto r = move_to_visible(1, 1);
                           if (failed(r)) {
                               // Finding no record shown is a result, not an error: the call
                               // succeeds with eof and bof both true. Other faults are raised.
                               if (std::get<rt::Fault>(r).number != err::kEndOfFile) return r;
                               park_at_end();
                               bof_ = true;
                           }
                           return Ok{};
                       })
        .has_value();
}

// The mirror of go_top: it walks back from the last record, and when none is shown it too ends
// parked at the end with both flags set.
bool Table::go_bottom(Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = write_held_records(); failed(r)) return r;
                           refresh_count();
                           found_ = false;
                           if (ordered()) return ordered_top(true);
                           bof_ = false;
                           auto r = move_to_visible(count_, -1);
                           if (failed(r)) {
                               if (std::get<rt::Fault>(r).number != err::kBeginningOfFile) return r;
                               park_at_end();
                               bof_ = true;
                           }
                           return Ok{};
                       })
        .has_value();
}

// The number alone decides: order, filter and deleted setting are not consulted, so this can land
// on a record the other moves pass over. The count is refreshed first, so a record just appended
// by another process is in range.
bool Table::go_to(uint32_t n, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = write_held_records(); failed(r)) return r;
                           refresh_count();
                           found_ = false;
                           if (n < 1 || n > count_)
                               return fault(err::kRecordOutOfRange, path_,
                                            "Record is out of range: " + std::to_string(n));
                           if (auto r = load(n); failed(r)) return r;
                           eof_ = bof_ = false;
                           return Ok{};
                       })
        .has_value();
}

bool Table::skip(int64_t n, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = write_held_records(); failed(r)) return r;
                           // Another process's appends are seen when a move reaches past the
                           // last record known.
                           if (eof_) refresh_count();
                           found_ = false;
                           // Only a move from a place already past the edge is an error. From the
                           // last record skip(1) succeeds and parks at the end; the next skip(1)
                           // raises 4.
                           if (n > 0 && eof_) return end_of_file();
                           if (n < 0 && bof_) return beginning_of_file();
                           // A skip of 0 reads the current record again, which picks up what has
                           // changed in the file.
                           if (n == 0) return eof_ ? Result<Ok>(Ok{}) : load(recno_);
                           if (ordered()) return ordered_skip(n);
                           const int step = n > 0 ? 1 : -1;
                           uint32_t at = eof_ ? count_ + 1 : recno_;
                           const uint32_t start = at;
                           // Steps count records shown, not record numbers: with record 2 of 3
                           // deleted, skip(1) from 1 lands on 3.
                           for (int64_t left = n > 0 ? n : -n; left > 0; --left) {
                               // at is unsigned, but it is at least 1 here, so a step back gives 0
                               // at the lowest and the first test catches it.
                               if (at + step < 1 || !reaches(at + step)) {
                                   if (step > 0) {
                                       park_at_end();
                                       return Ok{};
                                   }
                                   // Before the first record: stay on the first visible one.
                                   bof_ = true;
                                   // After a completed step the pointer stands on a record known
                                   // to be shown and can stay. Without one, record 1 may itself be
                                   // hidden, for instance after go_to, so the first one shown is
                                   // looked for.
                                   if (at == start || eof_) {
                                       auto r = move_to_visible(1, 1);
                                       if (failed(r)) park_at_end();
                                   }
                                   return Ok{};
                               }
                               auto r = move_to_visible(at + step, step);
                               if (failed(r)) {
                                   if (std::get<rt::Fault>(r).number == err::kEndOfFile) {
                                       park_at_end();
                                       return Ok{};
                                   }
                                   if (std::get<rt::Fault>(r).number != err::kBeginningOfFile)
                                       return r;
                                   bof_ = true;
                                   // The failed walk has carried the pointer down over hidden
                                   // records. With only 2 and 5 shown, skip(-3) from 5 reaches 2,
                                   // finds nothing before it and comes back to 2 with bof set.
                                   auto first = move_to_visible(1, 1);
                                   if (failed(first)) park_at_end();
                                   return Ok{};
                               }
                               // The move may have passed hidden records, so the next step starts
                               // from where it landed, not from at + step.
                               at = recno_;
                               bof_ = false;
                           }
                           return Ok{};
                       })
        .has_value();
}

// Values come from the record in memory, so at the end of the table they are those of the blank
// record. For a memo field the null mark is tested before the block number, and block 0 means an
// empty memo that needs no memo file.
Result<rt::Value> Table::read_field(const Field& f) {
    if (!f.in_memo_file()) return decode_field(header_, f, record_, *codepage_);
    if (is_null(header_, f, record_)) return rt::Value::null(kind_of(f));
    uint32_t block = memo_block(f, record_);
    if (block == 0) return decode_memo(f, {}, *codepage_);
    if (!memo_) return fault(err::kMemoInvalid, path_, "Memo file is missing or is invalid");
    auto b = memo_->read(block);
    if (auto* e = std::get_if<rt::Fault>(&b)) {
        // The memo file knows only blocks, so the record and field are added here, where they are
        // known.
        e->message += " (record " + std::to_string(recno_) + ", field " + f.name + ")";
        return *e;
    }
    return decode_memo(f, std::move(std::get<MemoBlock>(b).data), *codepage_);
}

rt::Value Table::field(std::string_view name, Where where) {
    return attempt<rt::Value>(where,
                              [&]() -> Result<rt::Value> {
                                  const Field* f = find_field(name);
                                  if (!f)
                                      return fault(err::kFieldNotFound, std::string(name),
                                                   "Field " + std::string(name) + " is not found");
                                  return read_field(*f);
                              })
        .value_or(rt::Value());
}

// The index counts from 0 over all header fields, system ones included.
rt::Value Table::field_at(size_t index, Where where) {
    return attempt<rt::Value>(where,
                              [&]() -> Result<rt::Value> {
                                  if (index >= header_.fields.size())
                                      return fault(err::kFieldNotFound, std::to_string(index));
                                  return read_field(header_.fields[index]);
                              })
        .value_or(rt::Value());
}

rt::ObjectRef Table::scatter(bool with_memo, Where where) {
    return attempt<rt::ObjectRef>(
               where,
               [&]() -> Result<rt::ObjectRef> {
                   std::shared_ptr<RecordObject>& o = spares_[with_memo];
                   // The spare object is filled again only when this table holds the last
                   // reference. A caller that keeps its reference therefore keeps its values, and
                   // the next scatter makes a new object.
                   if (!o || o.use_count() > 1 || !o->refillable()) {
                       if (!layouts_[with_memo])
                           layouts_[with_memo] =
                               std::make_shared<const RecordLayout>(header_, with_memo);
                       o = std::make_shared<RecordObject>(layouts_[with_memo]);
                   }
                   for (const RecordLayout::Read& r : o->layout().reads()) {
                       auto v = read_field(header_.fields[r.field]);
                       // A failed read can leave the spare partly filled, but it is not handed
                       // out, and the next scatter fills it from the start.
                       if (auto* e = std::get_if<rt::Fault>(&v)) return *e;
                       // A negative property marks a field that is read but has no place in the
                       // object: its value is dropped, while a fault in reading it still counts.
                       if (r.property >= 0)
                           o->value(size_t(r.property)) = std::move(std::get<rt::Value>(v));
                   }
                   return rt::ObjectRef(o);
               })
        .value_or(nullptr);
}

}  // namespace table
