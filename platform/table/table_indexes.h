// The open indexes of one table: the structural CDX (opened with the table),
// other CDX and IDX files opened beside it, the current order, and keeping
// every tag current as records change.
//
// A change is checked before the record is written (check_change: a key that
// cannot be computed, a tag whose keys this engine cannot make, a candidate
// key taken, a damaged page on the way to its keys) and applied after
// (record_changed), so a refused change leaves both the table and its indexes
// as they were. A change rewrites only the pages of the keys it moves in a
// compact file; building a tag, pack and zap write the file whole into a new
// file beside it and swap it in, as does a change of an old non-compact IDX
// (which leaves it a compact IDX). In exclusive use the key changes of tags
// other than unique ones, and the keys appends give unique ones, are held
// and made together when a tag is walked or sought, the file is written or
// the table flushed; a damaged page met then raises 114 at that point.
//
// In shared use an old non-compact IDX is read again whole under its lock
// whenever its bytes differ from those this process last read: before each
// change (the lock kept until the new file is in place) and before each move.
//
// Opening a compact file reads its headers and tag directory only; the order
// is walked and sought through its tag's pages, changes and the holders of
// unique keys go through them too. A tag's entries come into memory only
// when its file is written whole.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/install.h"
#include "platform/table/index_tag.h"
#include "platform/table/indexed_table.h"
#include "platform/table/order_cursor.h"
#include "platform/table/os_file.h"
#include "platform/table/record_environment.h"
#include "platform/table/table_errors.h"

namespace table {

class IndexFile;

struct IndexRequest {
    std::string expression;
    std::string tag;       // a tag of the structural CDX, when idx_path is empty
    std::string idx_path;  // else a single index file (".idx" added without extension)
    std::string for_expression;
    bool descending = false;
    bool unique = false;
    bool candidate = false;
};

struct TagInfo {
    std::string name;  // upper case; for an IDX its file's stem
    std::string path;  // the index file
    bool structural = false;
    std::string key_expression, for_expression;
    bool descending = false, unique = false, candidate = false;
    std::string collation;  // "MACHINE" or the name the tag holds
};

class TableIndexes {
public:
    explicit TableIndexes(IndexedTable& table);
    ~TableIndexes();

    // Opens an index file (CDX or IDX by its extension); damage or a file that
    // does not match the table gives 114.
    Result<Ok> open_file(const std::string& path, bool structural);
    Result<Ok> create(const IndexRequest& request);
    // All but the structural CDX, each written first.
    Result<Ok> close_files();
    Result<Ok> delete_tag(std::string_view name);
    Result<Ok> delete_all_tags();

    bool empty() const { return files_.empty(); }
    std::vector<TagInfo> tags() const;
    // "" sets no order; 1683 for an unknown tag. Without a direction the tag's own.
    Result<Ok> set_order(std::string_view name, std::optional<bool> descending);
    const IndexTag* order() const { return order_; }

    bool descending() const { return descending_; }

    // Navigation in the current order, in its direction, through the tag's
    // pages (an old non-compact IDX: its entries in memory). Each lands the
    // pointer's place on an entry and gives its record number, none off
    // either end; a record number the table does not hold raises 114 naming
    // the file. In shared use each reads under the index file's lock, after
    // reading again what another process changed.
    Result<std::optional<uint32_t>> top(bool bottom);
    // One entry on from the place.
    Result<std::optional<uint32_t>> step(int step);
    // One entry on from record recno: from the place where it is this
    // record's, else from where the record's key stands (computed from its
    // bytes; a key that cannot be computed is looked for in the order).
    Result<std::optional<uint32_t>> step_from(uint32_t recno, std::string_view record, int step);
    struct Seek {
        bool found = false;
        std::optional<uint32_t> recno;  // the match, else under near the next key
        std::string sought;             // the key bytes sought
    };
    // Seek in the current order: 26 without one.
    Result<Seek> seek(const rt::Value& key, bool exact, bool near);
    // Whether the place's key is sought (exact: padded to the key length).
    bool matches(const std::string& sought, bool exact) const;
    // The key of the entry the pointer last landed on in the current order.
    const std::string& place_key() const { return place_->key; }
    // Pages of the index files read so far: the work of moving in an order.
    uint64_t pages_read() const;

    // In shared use check_change takes the lock of every index file (reading
    // again what another process changed) and record_changed lets them go;
    // a writer that gives up between the two calls release().
    Result<Ok> check_change(uint32_t recno, std::string_view before, std::string_view after);
    Result<Ok> record_changed(uint32_t recno, std::string_view before, std::string_view after);
    void release();
    // Exclusive use holds the pages of finished changes and the keys of
    // appends; written here.
    bool held_full() const;
    Result<Ok> write_held();
    // The index files' written pages onto the disk.
    Result<Ok> sync();
    // Shared use: reads again the tags of files another process changed.
    Result<Ok> refresh();
    // Before a pack (record numbers change) or a zap (every record goes).
    Result<Ok> check_rewrite(bool zap) const;
    // After a zap: every tag from the records, each file written.
    Result<Ok> table_rewritten();
    // Every tag from the records the table now reads.
    Result<Ok> reload_orders();
    // Each index file's new contents in a complete file beside it, to be
    // installed with the table's new files.
    Result<std::vector<files::Placement>> written_beside();
    // After the files written beside are installed: their pages read anew.
    Result<Ok> files_installed();

    // Every tag of every open file, read back from its file, against the keys
    // computed from the records; one line per problem, none when all agree.
    std::vector<std::string> verify();

private:
    struct File;
    struct Change {
        IndexTag* tag;
        File* file;
        std::optional<IndexEntry> before, after;
        // The entries the tag loses and gains, each in ascending order: a
        // unique tag keeps the first record of each key.
        std::vector<IndexEntry> out, in;
    };
    Result<Ok> collect_changes(uint32_t recno, std::string_view before, std::string_view after);
    Result<Ok> take_locks();
    // In shared use the lock of the file the path names (for a change or for
    // reading), held while it lives; none in exclusive use, or for reading
    // when the file does not open.
    Result<std::optional<OsFile>> file_lock(const std::string& path, bool for_change) const;
    // The tags of a file read again from it, under its lock.
    Result<Ok> reload(File& file);
    // An old non-compact IDX, read whole.
    Result<Ok> open_classic(File& file);
    // An old IDX read again when another process changed it; guard is its lock.
    Result<Ok> catch_up(File& file, const std::optional<OsFile>& guard);
    // Its tag's entries from the bytes: still an old IDX, or a compact one
    // after another process's change, used by its pages from then on.
    Result<Ok> take_whole(File& file, std::string bytes);
    // The new contents, locked before they take the file's place.
    Result<Ok> install_locked(File& file, const std::string& bytes);
    // A tag's entries as read from its file, checked against the count;
    // 114 naming the file.
    Result<Ok> take_entries(const File& file, IndexTag& tag,
                            Parsed<std::vector<IndexEntry>> entries);
    Result<Ok> read_entries(File& file, IndexTag& tag);
    // The tag's entries in memory, read from its file the first time.
    Result<Ok> loaded(File& file, IndexTag& tag);
    Result<Ok> all_loaded(File& file);
    Result<Ok> plan(Change& c, uint32_t recno);
    // The first entry of key in the tag as its file holds it (an old
    // non-compact IDX: as held in memory).
    Result<std::optional<IndexEntry>> holder(File& file, const IndexTag& tag,
                                             const std::string& key);
    // The first record other than recno whose entry has key, none when no
    // other record has it: in exclusive use looked for among the records
    // only for a key more than one record has had.
    Result<std::optional<IndexEntry>> successor(File& file, const IndexTag& tag,
                                                const std::string& key, uint32_t recno);
    Result<std::optional<IndexEntry>> other_holder(const IndexTag& tag, const std::string& key,
                                                   uint32_t recno);
    // Exclusive use: the keys of a unique tag that more than one record may
    // hold, from one pass over the records when first needed, then kept as
    // records take keys another one holds.
    Result<std::set<std::string>*> repeated_keys(File& file, const IndexTag& tag);
    // Calls each with the entry of every record in record order (none for
    // a record the tag's FOR filter leaves out) while it gives true.
    Result<Ok> each_entry(const IndexTag& tag,
                          const std::function<Result<bool>(IndexEntry&)>& each);
    // Stages the pages of every planned change, or in exclusive use holds
    // its key changes; 114 on a damaged page, with nothing staged.
    Result<Ok> stage(const std::vector<Change>& changes, uint32_t recno, bool append);
    // The file's held key changes made in their trees (unique_only: of its
    // unique tags), the pages they change held in turn; 114 on a damaged
    // page, naming the changes that could not be made.
    Result<Ok> put_held_keys(File& file, bool unique_only = false);
    Result<Ok> write_held(File& file);
    // A write of the file's pages that failed leaves no tag short of keys:
    // its tags are made from the records and the file written whole over
    // its pages; failing that, it is marked unusable until written anew.
    // The write's fault, which says which of the two happened.
    Result<Ok> written(File& file, Result<Ok> write);
    // 114 naming the file once it was marked unusable.
    Result<Ok> usable(const File& file) const;
    void drop_staged();
    // The pages and the tags' header offsets of a file written whole.
    Result<Ok> attach_written(File& file, std::string bytes);
    // The file's pages and its tags' header offsets after it is written or opened.
    Result<Ok> attach_pages(File& file, const IndexFile& index);
    // What the file holds in memory beside its tags' entries, after the
    // file was written whole: no held keys, the tags' header offsets anew.
    void take_written(File& file, const IndexFile& index);
    // The tags' header offsets as the file's directory lists them.
    void take_header_offsets(File& file, const std::vector<IndexTagInfo>& listed);
    IndexTag* find(std::string_view name, File** file = nullptr);
    Result<std::vector<IndexEntry>> computed_entries(const IndexTag& tag);
    Result<Ok> rebuild(IndexTag& tag);
    Result<std::string> bytes_of(const File& file) const;
    Result<Ok> save(File& file);
    Result<std::optional<IndexEntry>> entry_at(const IndexTag& tag, uint32_t recno,
                                               std::string_view record, bool with_for = true);
    Result<Ok> remove_file(size_t index);
    // The place follows the record's entry through a change of the order's tag.
    void follow(const Change& c);
    void drop_order();
    // Runs a move of the order's cursor (made anew after a change of the
    // tag) and lands the place where it stops.
    Result<std::optional<uint32_t>> navigate(const std::function<Parsed<bool>(OrderCursor&)>& move);
    Result<std::optional<uint32_t>> land(Parsed<bool> moved);

    IndexedTable& table_;
    RecordEnvironment env_;
    std::vector<std::unique_ptr<File>> files_;  // the structural CDX first when open
    IndexTag* order_ = nullptr;
    File* order_file_ = nullptr;
    bool descending_ = false;
    // Where the pointer landed in the current order: the entry as the tag
    // holds it (a stale key stays where it stands).
    std::optional<IndexEntry> place_;
    // Stands on the place; none after a change of the order's tag.
    std::unique_ptr<OrderCursor> cursor_;
    std::vector<Change> planned_;
};

}  // namespace table
