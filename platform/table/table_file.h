// One open table: its table file, its memo file and open indexes, the record
// pointer, field reads and writes, row buffering, locate, locks, the
// whole-table operations pack, zap and copy, and orders: navigation in index
// order, seek, index on, tag deletion and index verification.
//
// Public operations raise the engine's numbered errors through rt::raise at
// the failing call, naming the caller's line; after Continue they give their
// neutral result (false, a null Value, a null object), after Retry they run
// again. Deleted records are skipped by the pointer moves while the deleted
// setting of the settings in force is on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/table/dbf_header.h"
#include "platform/table/indexed_table.h"
#include "platform/table/memo_file.h"
#include "platform/table/os_file.h"
#include "platform/table/record_view.h"
#include "platform/table/row_edits.h"
#include "platform/table/table_indexes.h"

namespace table {

using Where = std::source_location;

class RecordLayout;
class RecordObject;
struct RecordCopy;

struct OpenOptions {
    bool exclusive = true;
    int validation =
        3;  // the table-validation setting: bit 1 checks the count at open, 2 on append
    bool read_only = false;
};

class Table : private IndexedTable {
public:
    // Error numbers: 1 file missing, 3 already open in this process, 108 held
    // by another process, 1705 access denied or exclusive use refused, 15 not
    // a table, 2091 count against length, 1707 structural index missing, 114
    // damaged index, 41 memo file missing or invalid.
    static Result<std::unique_ptr<Table>> open(const std::string& path, const OpenOptions& options);
    // Creates a table (a cursor when temporary: its files go with the close)
    // and opens it exclusively. 7 when the file exists and replace is false.
    static Result<std::unique_ptr<Table>> create(const std::string& path,
                                                 const std::vector<FieldSpec>& fields,
                                                 uint8_t codepage_mark, bool temporary,
                                                 bool replace);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& path() const override { return path_; }
    const std::string& memo_path() const { return memo_path_; }
    const Header& header() const override { return header_; }
    bool exclusive() const override { return exclusive_; }
    bool read_only() const override { return read_only_; }
    bool temporary() const { return temporary_; }
    // User fields in order, system fields left out.
    std::vector<const Field*> fields() const;
    const Field* find_field(std::string_view name) const;
    // Name, type, width, decimals, null, no translation, then the 12 columns of
    // rules, triggers and comments (empty here) and autoincrement next and step.
    rt::ArrayRef structure() const;

    // Record pointer. recno() is record_count() + 1 at the end.
    uint32_t record_count();
    uint32_t recno() const { return recno_; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool go_top(Where where = Where::current());
    bool go_bottom(Where where = Where::current());
    bool go_to(uint32_t n, Where where = Where::current());  // 5 out of range
    bool skip(int64_t n = 1, Where where = Where::current());
    bool deleted() const;  // the current record's mark

    // Reading. A memo whose block lies outside the memo file raises 41.
    rt::Value field(std::string_view name, Where where = Where::current());
    rt::Value field_at(size_t index, Where where = Where::current());  // index into header().fields
    // The current record as an object with one property per field; without
    // memo the M, G, W fields are left out and the memo file is not read.
    rt::ObjectRef scatter(bool with_memo, Where where = Where::current());

    // Writing. Errors: 12 no such field, 9 wrong kind, 39 overflow, 1581 null
    // refused, 11 text the code page cannot hold, 109 record locked by another,
    // 111 read-only, 56 disk full.
    bool replace(std::string_view name, const rt::Value& value, Where where = Where::current());
    // Appends a record; fields take the object's properties of the same name
    // (case-blind), the others stay empty. The pointer moves to the new record.
    bool insert_from(const rt::Object& values, Where where = Where::current());
    bool append_blank(Where where = Where::current());
    // The current record's bytes and the memo blocks its fields point to,
    // nothing decoded; raises what scatter with memo would raise for it.
    bool read_copy(RecordCopy& out, Where where = Where::current());
    // Appends a record copied by read_copy from a table that is still open:
    // each field takes the bytes of the copy's field of the same name (9
    // when the two differ in type, width, decimals or flags), memo blocks are
    // written as they are and the record is deleted when the copy's is.
    // Errors as for insert_from.
    bool insert_copy(const RecordCopy& copy, Where where = Where::current());
    bool delete_record(Where where = Where::current());
    bool recall(Where where = Where::current());
    // Writes what appends hold in memory, then forces the files to disk.
    bool flush(Where where = Where::current());
    // Writes what appends hold and closes the files, raising a failure of
    // those writes; only destruction may follow. Destruction alone writes
    // them too but cannot report a failure.
    bool close(Where where = Where::current());

    // Row buffering. While it is on, replace, delete and recall change the
    // current record in memory only; the held row goes to the file before the
    // pointer moves or the table is appended to, flushed or closed, and on
    // commit_row (its errors, a unique key's among them, are raised there).
    // revert_row gives the row back the bytes it had when the buffer took it.
    // Switching it off commits the held row first. A record appended while
    // buffering is written at once and held as appended until committed.
    bool set_row_buffering(bool on, Where where = Where::current());
    bool row_buffering() const { return row_edits_.has_value(); }
    bool commit_row(Where where = Where::current());
    void revert_row();
    // The current record's edit state: the deletion mark's code, then one code
    // per field of fields(): 1 unchanged, 2 changed, 3 and 4 the same for a
    // record appended in the buffer. All 1 without buffering or at the end.
    std::vector<int> edit_state() const;

    // From the top, in the current order and under the deleted setting, to the
    // first record for which condition gives true; the pointer stays there, or
    // at the end when none does (found() tells which). A condition giving
    // nullopt (its error raised and continued) ends the search unfound.
    bool locate(const std::function<std::optional<bool>()>& condition,
                Where where = Where::current());

    // Locks for shared use; another process's lock refuses with 109 or 108.
    bool lock_record(uint32_t n, Where where = Where::current());
    bool lock_file(Where where = Where::current());
    void unlock_all();

    // Whole tables. Pack and zap need exclusive use (110). Pack writes new
    // files beside the old ones and swaps them in when complete.
    bool pack(Where where = Where::current());
    bool zap(Where where = Where::current());
    // Copies every record with its deletion mark, without index; memo fields
    // are left out of the copy when with_memo is false. Replaces an existing
    // file of that name only after the copy is complete.
    // With current_only, only the current record goes into the copy (none at
    // the end of the table).
    bool copy_to(const std::string& path, bool with_memo, bool current_only = false,
                 Where where = Where::current());
    bool copy_structure(const std::string& path, Where where = Where::current());

    // Orders. With an order set the pointer moves follow it (the FOR filter
    // of its tag leaves records out); without one, record-number order.
    // 1683 for an unknown tag; no direction keeps the tag's own.
    bool set_order(std::string_view tag, std::optional<bool> descending = std::nullopt,
                   Where where = Where::current());
    std::string order() const;  // the current tag, "" for none
    bool order_descending() const;
    std::vector<TagInfo> tags() const;
    // Seeks a key in the current order (26 without one) under the exact and
    // near settings. On a miss the pointer stands at the end, or with near on
    // the next key in the order.
    bool seek(const rt::Value& key, Where where = Where::current());
    bool found() const { return found_; }
    // Seeks a key in the named tag under the exact setting, the current order
    // left as it is: the pointer stands on the match, or where it stood on a
    // miss (1683 for an unknown tag).
    bool seek_in(std::string_view tag, const rt::Value& key, Where where = Where::current());
    // Whether the named tag holds the key, padded to the key length, for a
    // record shown; neither the pointer nor the order moves.
    bool key_in(std::string_view tag, const rt::Value& key, Where where = Where::current());
    // Index on an expression into a tag of the structural CDX (made when
    // missing; the table's flag is set) or into an IDX file; an existing tag
    // or file is replaced only with the safety setting off (7). The new
    // index becomes the order and the pointer goes to its first record.
    bool index_on(const IndexRequest& request, Where where = Where::current());
    // Opens a CDX or IDX file beside the structural index (114 when damaged).
    bool open_index(const std::string& path, Where where = Where::current());
    bool close_indexes(Where where = Where::current());  // the ones beside the structural index
    bool delete_tag(std::string_view tag, Where where = Where::current());
    // Removes the structural CDX and clears the table's flag.
    bool delete_all_tags(Where where = Where::current());
    // Every tag against keys computed from the records; the problems found.
    std::vector<std::string> verify_indexes();
    // Pages of the index files read so far: the work of moving in an order.
    uint64_t order_pages_read() const;

    // What the pointer moves show (table_view.cpp); locate and seek move so
    // too. The filter: records for which the expression is not true are
    // passed over; "" removes it, a text that does not parse raises 10.
    bool set_filter(std::string_view expression, Where where = Where::current());
    std::string filter() const;
    // The key range of the current order (26 without one): its records whose
    // keys lie outside it are passed over. None removes it.
    bool set_key_range(const std::optional<KeyRange>& range, Where where = Where::current());
    std::optional<KeyRange> key_range() const { return view_.range; }

    void set_work_area(int area) { work_area_ = area; }
    // Tells this opened table apart from every other of the run, also from one
    // opened later at the same address.
    uint64_t serial() const { return serial_; }

private:
    Table() = default;
    const rt::CodePage& codepage() const override { return *codepage_; }
    uint32_t count() const override { return count_; }
    // Runs body and raises its fault with this table's work area.
    template <class T, class F>
    std::optional<T> attempt(Where where, F&& body) {
        return rt::guarded<T>(
            [&]() -> Result<T> {
                Result<T> r = body();
                if (auto* f = std::get_if<rt::Fault>(&r)) f->work_area = work_area_;
                return r;
            },
            where);
    }
    bool visible(uint32_t n);
    enum class Shown { Yes, No, PastRange };
    // Whether the current record is shown; in_order_step: the step of a move
    // in the current order, so that the key range can end it.
    Result<Shown> shows(std::optional<int> in_order_step);
    Result<Ok> load(uint32_t n);
    void park_at_end();
    Result<Ok> move_to_visible(uint32_t from, int step);
    Result<rt::Value> read_field(const Field& f);
    Result<Ok> check_writable() const;
    Result<Ok> write_record(const std::string& before);
    Result<Ok> set_field(const Field& f, const rt::Value& v, std::string& record);
    // Appends a memo block; 0 for no data.
    Result<uint32_t> store_memo(uint32_t type, std::string_view data);
    Result<Ok> append_record(std::string record, const std::vector<bool>& given);
    Result<Ok> write_count();
    int64_t record_offset(uint32_t n) const;
    // The whole records the file holds after its header.
    Result<uint64_t> physical_records() const;
    bool holding() const;
    Result<Ok> write_appended(uint32_t n, const std::string& record,
                              const std::string& head_before);
    Result<Ok> write_header_changes(const std::string& before);
    // Writes held memo blocks, the memo header, held records and then the
    // count; on failure the table goes back to the count on file.
    Result<Ok> write_held_records();
    // What write_held_records writes, then the held index pages.
    Result<Ok> write_all();
    void drop_unwritten(rt::Fault& why);
    Result<Ok> write_update_date();
    // Record n as the file holds it now; in exclusive use through the read window.
    Result<Ok> read_record(uint32_t n, std::string& out) override;
    // The same through the read window when windowed: in shared use a walk
    // may see a record as it was when the window was read.
    Result<Ok> read_record(uint32_t n, std::string& out, bool windowed);
    Result<Ok> set_index_flag(bool on) override;
    bool ordered() const { return indexes_ && indexes_->order(); }
    Result<Ok> move_in_order(Result<std::optional<uint32_t>> landed, int step);
    Result<Ok> ordered_top(bool bottom);
    // The entry a walk from the top (or bottom) starts on: an ascending
    // order's top under a key range starts at its low bound.
    Result<std::optional<uint32_t>> order_start(bool bottom);
    Result<Ok> ordered_skip(int64_t n);
    // The seek of seek_in and key_in; with stay the pointer goes back where
    // it stood after a match too.
    Result<bool> seek_tag(std::string_view tag, const rt::Value& key, bool exact, bool stay);
    Result<Ok> pack_files();
    Result<Ok> zap_files();
    Result<Ok> copy_files(const std::string& path, bool with_memo, uint32_t first, uint32_t last);
    void refresh_count() override;
    // Whether record n lies within the count, read again when past it.
    bool reaches(uint64_t n);
    void release_files();
    // Row buffering's part in the writes (row_buffer.cpp).
    Result<Ok> write_held_row();
    Result<Ok> hold_field(const Field& f, const rt::Value& v);
    Result<Ok> hold_mark(char mark);
    void hold_appended();

    std::string path_, memo_path_;
    OsFile dbf_;
    std::optional<MemoFile> memo_;
    Header header_;
    const rt::CodePage* codepage_ = nullptr;
    bool exclusive_ = true;
    bool read_only_ = false;
    bool temporary_ = false;
    bool registered_ = false;
    int validation_ = 3;  // counted among this process's open tables
    bool date_stamped_ = false;
    bool file_locked_ = false;
    std::vector<uint32_t> record_locks_;
    std::unique_ptr<TableIndexes> indexes_;
    bool found_ = false;
    uint32_t count_ = 0;
    uint32_t recno_ = 1;
    bool eof_ = true, bof_ = true;
    std::string record_;   // the current record; blank at the end
    std::string scratch_;  // the buffer the next record is read into
    // What scatter gives, without and with memo fields: the names prepared
    // once (the fields stay as the open found them), and the last object,
    // filled again once its caller has let it go.
    std::shared_ptr<const RecordLayout> layouts_[2];
    std::shared_ptr<RecordObject> spares_[2];
    int work_area_ = 0;
    uint64_t serial_ = next_serial();
    static uint64_t next_serial();
    // The header as the file holds it while appended records are held.
    std::optional<std::string> written_head_;
    std::optional<RowEdits> row_edits_;  // present while row buffering is on
    RecordView view_;
};

}  // namespace table
