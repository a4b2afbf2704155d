// Whole-table writes: pack, zap, copy, copy structure and create.
//
// Pack and copy stream the records into new files beside the target through
// held writes, memo blocks copied as they are (never re-encoded), and the
// file layer's installer puts the new pair in place only when it is complete,
// so a failure or a crash part-way leaves whole files behind. The set's
// record is written before the new files, so that the clean-up after a crash
// removes them.
#include <cstdint>

#include "platform/files/files.h"
#include "platform/files/install.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/byte_order.h"
#include "platform/table/companion_names.h"
#include "platform/table/field_codec.h"
#include "platform/table/open_tables.h"
#include "platform/table/record_bytes.h"
#include "platform/table/record_copy.h"
#include "platform/table/table_file.h"

namespace table {

namespace {

// A pair of files under construction, with the handles that write it. Whoever gets one from
// start_files ends it either with an install or with discard.
struct NewFiles {
    // memo_path stays empty when the layout has no memo fields, and that is the test for whether
    // the pair includes a memo file.
    std::string dbf_path, memo_path;
    files::PendingSet pending;
    OsFile dbf;
    std::optional<MemoFile> memo;

    // Streams one record; held memo blocks go out once they fill a piece.
    Result<Ok> put_record(int64_t at, std::string_view record) {
        // Checked once per record, after its memo blocks were appended, so the held data is
        // bounded by about one piece plus the memos of one record.
        if (memo && memo->file().held_full())
            if (auto r = memo->write_held(); failed(r)) return r;
        return dbf.hold_or_write_at(at, record);
    }

    // After a failure, whose fault is the one reported.
    void discard() {
        // Handles are closed before their files are removed, and pending is let go last, so that
        // the set's record stands while there may still be a file to clean up.
        dbf.close();
        memo.reset();
        (void)files::remove_file(dbf_path);
        if (!memo_path.empty()) (void)files::remove_file(memo_path);
        pending = {};
    }

    // The new files in place of the table at path and its memo file.
    std::vector<files::Placement> placements(const std::string& path,
                                             const std::string& memo) const {
        // Goes by memo_path and not by the member memo, which the parameter hides: when pack_files
        // calls this, out.memo already holds the old memo file.
        std::vector<files::Placement> set{{dbf_path, path, {}}};
        if (!memo_path.empty()) set.push_back({memo_path, memo, {}});
        return set;
    }
    Result<Ok> install_as(const std::string& path, const std::string& memo) {
        return pending.install(placements(path, memo));
    }
};

std::string temporary_beside(const std::string& path) {
    return fresh_table_path(files::folder_of(path));
}

// A new table file (and memo file when the header has memo fields) holding
// only the header, to take the place of target; the caller streams the records.
Result<NewFiles> start_files(const std::string& dbf_path, const std::string& target,
                             const Header& h, uint16_t block_size) {
    NewFiles out;
    out.dbf_path = dbf_path;
    if (h.has_memo_fields()) out.memo_path = memo_path_for(dbf_path);
    std::vector<std::string> names{dbf_path};
    if (!out.memo_path.empty()) names.push_back(out.memo_path);
    auto pending = files::PendingSet::begin(target, names);
    if (auto* e = std::get_if<rt::Fault>(&pending)) return *e;
    out.pending = std::move(std::get<files::PendingSet>(pending));
    auto f = OsFile::create(dbf_path);
    if (auto* e = std::get_if<rt::Fault>(&f)) return *e;
    out.dbf = std::move(std::get<OsFile>(f));
    if (h.has_memo_fields()) {
        auto m = MemoFile::create(out.memo_path, block_size);
        if (auto* e = std::get_if<rt::Fault>(&m)) {
            out.discard();
            return *e;
        }
        out.memo.emplace(std::move(std::get<MemoFile>(m)));
    }
    // Each step runs only if the one before it succeeded, so one discard serves all three. The
    // count in this header is provisional; finish_files writes the header again.
    auto r = out.memo ? out.memo->hold_writes() : Result<Ok>(Ok{});
    if (!failed(r)) r = out.dbf.set_holding(true);
    if (!failed(r)) r = out.dbf.hold_or_write_at(0, serialise_header(h));
    if (failed(r)) {
        out.discard();
        return std::get<rt::Fault>(r);
    }
    return out;
}

// Writes the end byte and the final count, then forces both files to disk.
Result<Ok> finish_files(NewFiles& out, Header& h, uint32_t count) {
    // This changes the caller's header too: pack_files later takes that header as its own and
    // relies on the count.
    h.record_count = count;
    // With a header of 296 bytes and 3 records of 50, the end byte goes to 296 + 3 * 50 = 446. The
    // casts keep the product in 64 bits for large tables.
    const int64_t end = int64_t(h.header_length) + int64_t(count) * h.record_length;
    if (auto r = out.dbf.hold_or_write_at(end, "\x1A"); failed(r)) return r;
    if (auto r = out.dbf.write_at(0, serialise_header(h)); failed(r)) return r;
    if (auto r = out.dbf.sync(); failed(r)) return r;
    if (!out.memo) return Ok{};
    if (auto r = out.memo->write_held(); failed(r)) return r;
    return out.memo->file().sync();
}

}  // namespace

// Copies records first to last, both included, in record number order, whatever the index order;
// records marked deleted are not left out. A last beyond the table stops at count_, and a last of
// 0 gives an empty table. The layout is built anew from the field list, so records are mapped
// field by field.
Result<Ok> Table::copy_files(const std::string& target, bool with_memo, uint32_t first,
                             uint32_t last) {
    std::vector<FieldSpec> specs;
    for (const Field* f : fields()) {
        if (f->in_memo_file() && !with_memo) continue;
        specs.push_back({f->name, f->type, f->width, f->decimals, f->nullable(), f->binary(),
                         f->autoincrement(), f->autoinc_next, f->autoinc_step});
    }
    auto layout = layout_table(specs, header_.codepage_mark);
    if (auto* e = std::get_if<rt::Fault>(&layout)) return *e;
    Header out_header = std::move(std::get<Header>(layout));
    stamp_update_date(out_header);
    const std::vector<FieldMap> map = fields_by_name(header_, out_header);

    const std::string dest = files::resolve(target);
    const std::string tmp = temporary_beside(dest);
    auto started = start_files(tmp, dest, out_header, memo_ ? memo_->block_size() : 64);
    if (auto* e = std::get_if<rt::Fault>(&started)) return *e;
    NewFiles out = std::move(std::get<NewFiles>(started));
    auto fail = [&](Result<Ok> r) {
        out.discard();
        return r;
    };
    if (auto r = write_held_records(); failed(r)) return fail(r);
    uint32_t written = 0;
    int64_t at = out_header.header_length;
    refresh_count();
    for (uint32_t n = first; n <= std::min(last, count_); ++n) {
        if (auto r = load(n); failed(r)) return fail(r);
        std::string rec = mapped_record(header_, record_, out_header, map);
        for (const FieldMap& m : map) {
            if (!m.to->in_memo_file()) continue;
            // A block number points into this table's own memo file, so it cannot be carried over.
            // The block is appended to the new memo file and the field gets the number it received
            // there. Zero means no memo and stays zero.
            uint32_t block = memo_block(*m.from, record_);
            uint32_t new_block = 0;
            if (block) {
                if (!memo_)
                    return fail(
                        fault(err::kMemoInvalid, path_, "Memo file is missing or is invalid"));
                auto b = memo_->read(block);
                if (auto* e = std::get_if<rt::Fault>(&b)) {
                    e->message += " (record " + std::to_string(n) + ", field " + m.from->name + ")";
                    return fail(*e);
                }
                const MemoBlock& mb = std::get<MemoBlock>(b);
                auto nb = out.memo->append(mb.type, mb.data);
                if (auto* e = std::get_if<rt::Fault>(&nb)) return fail(*e);
                new_block = std::get<uint32_t>(nb);
            }
            set_memo_block(*m.to, rec, new_block);
        }
        if (auto r = out.put_record(at, rec); failed(r)) return fail(r);
        at += int64_t(rec.size());
        ++written;
    }
    if (auto r = finish_files(out, out_header, written); failed(r)) return fail(r);
    out.dbf.close();
    out.memo.reset();
    if (auto r = out.install_as(dest, memo_path_for(dest)); failed(r)) return fail(r);
    if (!eof_) load(recno_);
    return Ok{};
}

bool Table::copy_to(const std::string& path, bool with_memo, bool current_only, Where where) {
    return attempt<Ok>(where,
                       [&] {
                           if (!current_only) return copy_files(path, with_memo, 1, UINT32_MAX);
                           return eof_ ? copy_files(path, with_memo, 1, 0)
                                       : copy_files(path, with_memo, recno_, recno_);
                       })
        .has_value();
}

// The empty range 1 to 0 copies no record. Memo fields are kept, so a table that has them gets a
// new memo file too.
bool Table::copy_structure(const std::string& path, Where where) {
    return attempt<Ok>(where, [&] { return copy_files(path, true, 1, 0); }).has_value();
}

// Works in three stages: the undeleted records are streamed to a new pair, the pair is swapped
// into this table so that the indexes can be built from it, and all the files are installed as one
// set. Once the new files are started, a failure before the swap leaves through fail, and one
// between swap and install through back_to_old.
Result<Ok> Table::pack_files() {
    if (auto r = check_writable(); failed(r)) return r;
    if (!exclusive_) return fault(err::kExclusiveNeeded, path_, "File must be opened exclusively");
    if (auto r = indexes_->check_rewrite(false); failed(r)) return r;
    if (auto r = write_all(); failed(r)) return r;
    Header out_header = header_;
    stamp_update_date(out_header);
    const std::string tmp = temporary_beside(path_);
    auto started = start_files(tmp, path_, out_header, memo_ ? memo_->block_size() : 64);
    if (auto* e = std::get_if<rt::Fault>(&started)) return *e;
    NewFiles out = std::move(std::get<NewFiles>(started));
    auto fail = [&](Result<Ok> r) {
        out.discard();
        if (!eof_) load(recno_);
        return r;
    };
    // This table stays open on the new file after the install, so the usage lock has to be held
    // before that file takes over the table's name.
    if (out.dbf.lock_usage(true) != LockResult::Granted)
        return fail(fault(err::kAccessDenied, tmp));
    uint32_t kept = 0;
    int64_t at = out_header.header_length;
    for (uint32_t n = 1; n <= count_; ++n) {
        if (auto r = load(n); failed(r)) return fail(r);
        // The first byte is the deletion mark. With 5 records and 2 and 4 marked, records 1, 3 and
        // 5 become 1, 2 and 3 and kept ends at 3, which is why the indexes have to be made again.
        if (record_[0] == '*') continue;
        for (const Field& f : header_.fields) {
            if (!f.in_memo_file()) continue;
            uint32_t block = memo_block(f, record_);
            if (!block) continue;
            if (!memo_) return fail(fault(err::kMemoInvalid, path_));
            auto b = memo_->read(block);
            if (auto* e = std::get_if<rt::Fault>(&b)) {
                e->message += " (record " + std::to_string(n) + ", field " + f.name + ")";
                return fail(*e);
            }
            // Only blocks that a kept record refers to are carried over, so the memos of dropped
            // records disappear with them.
            auto nb = out.memo->append(std::get<MemoBlock>(b).type, std::get<MemoBlock>(b).data);
            if (auto* e = std::get_if<rt::Fault>(&nb)) return fail(*e);
            set_memo_block(f, record_, std::get<uint32_t>(nb));
        }
        if (auto r = out.put_record(at, record_); failed(r)) return fail(r);
        at += int64_t(record_.size());
        ++kept;
    }
    if (auto r = finish_files(out, out_header, kept); failed(r)) return fail(r);

    // The indexes are made from the new files, and installed with them.
    Header old_header = std::move(header_);
    // back_to_old restores this count and old_header. header_ is moved from until use_new assigns
    // it, so no record may be read in between.
    const uint32_t old_count = count_;
    auto use_new = [&] {
        // A swap rather than a move, so that out holds the old files and a second call undoes the
        // first.
        std::swap(dbf_, out.dbf);
        std::swap(memo_, out.memo);
        dbf_.set_read_window(true);
        if (memo_) memo_->file().set_read_window(true);
        header_ = out_header;
        count_ = kept;
    };
    auto back_to_old = [&](const rt::Fault& f) {
        use_new();  // swaps back
        // use_new has just assigned the new header and count, so the old ones go in after it. fail
        // comes last: by then out holds the new files again, and those are what it discards.
        header_ = std::move(old_header);
        count_ = old_count;
        (void)indexes_->reload_orders();  // as they were: the old files are whole
        return fail(f);
    };
    use_new();
    if (auto r = indexes_->reload_orders(); failed(r)) return back_to_old(std::get<rt::Fault>(r));
    auto index_files = indexes_->written_beside();
    if (auto* e = std::get_if<rt::Fault>(&index_files)) return back_to_old(*e);
    std::vector<files::Placement> set = out.placements(path_, memo_path_);
    for (const files::Placement& p : std::get<std::vector<files::Placement>>(index_files))
        set.push_back(p);
    // One set for everything, so that the indexes and the records they number are replaced
    // together.
    if (auto r = out.pending.install(set); failed(r)) {
        // out does not know the index files, so its discard would leave them behind.
        for (const files::Placement& p : std::get<std::vector<files::Placement>>(index_files))
            (void)files::remove_file(p.from);
        return back_to_old(std::get<rt::Fault>(r));
    }

    // The path is unchanged but the file under it is another one, so the entry kept by device and
    // inode has to be exchanged. After the swap out.dbf is the old file, and it is asked before it
    // is closed.
    open_tables::remove(out.dbf.device(), out.dbf.inode());
    open_tables::add(dbf_.device(), dbf_.inode());
    out.dbf.close();
    out.memo.reset();
    date_stamped_ = true;
    park_at_end();
    return indexes_->files_installed();
}

bool Table::pack(Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           auto r = pack_files();
                           // Record numbers have changed and pack_files leaves the table parked at
                           // the end, so a successful pack starts again from the top.
                           if (!failed(r)) go_top(where);
                           return r;
                       })
        .has_value();
}

// Empties the table in place, without new files. The header's count is zeroed first and count_
// only near the end, once the table and its memo file have both been cut.
Result<Ok> Table::zap_files() {
    if (auto r = check_writable(); failed(r)) return r;
    if (!exclusive_) return fault(err::kExclusiveNeeded, path_, "File must be opened exclusively");
    if (auto r = indexes_->check_rewrite(true); failed(r)) return r;
    if (auto r = write_held_records(); failed(r)) return r;
    header_.record_count = 0;
    if (auto r = write_update_date(); failed(r)) return r;
    if (auto r = write_count(); failed(r)) return r;
    if (auto r = dbf_.truncate(header_.header_length); failed(r)) return r;
    // The end byte lands where the first record used to start: a header of 296 bytes leaves a file
    // of 297.
    if (auto r = dbf_.write_at(header_.header_length, "\x1A"); failed(r)) return r;
    // The emptied table is written out before the memo file is reset, so that no record is left
    // pointing at blocks that are gone.
    if (auto r = dbf_.write_held(); failed(r)) return r;
    if (memo_)
        if (auto r = memo_->reset(); failed(r)) return r;
    count_ = 0;
    park_at_end();
    bof_ = true;
    return indexes_->table_rewritten();
}

bool Table::zap(Where where) {
    return attempt<Ok>(where, [&] { return zap_files(); }).has_value();
}

// Builds an empty pair under a temporary name, installs it at the path and only then opens it, so
// a failure while writing does not leave a partial table under the requested name.
Result<std::unique_ptr<Table>> Table::create(const std::string& given,
                                             const std::vector<FieldSpec>& fields,
                                             uint8_t codepage_mark, bool temporary, bool replace) {
    auto layout = layout_table(fields, codepage_mark);
    if (auto* e = std::get_if<rt::Fault>(&layout)) return *e;
    Header h = std::move(std::get<Header>(layout));
    stamp_update_date(h);
    const std::string path = files::resolve(given);
    // Refused before anything is written, and a folder of that name counts as well as a file.
    if (!replace && (files::exists(path) || files::folder_exists(path)))
        return fault(err::kFileExists, given, "File " + given + " already exists");
    const std::string tmp = temporary_beside(path);
    auto started = start_files(tmp, path, h, 64);
    if (auto* e = std::get_if<rt::Fault>(&started)) return *e;
    NewFiles out = std::move(std::get<NewFiles>(started));
    if (auto r = finish_files(out, h, 0); failed(r)) {
        out.discard();
        return std::get<rt::Fault>(r);
    }
    out.dbf.close();
    out.memo.reset();
    if (auto r = out.install_as(path, memo_path_for(path)); failed(r)) {
        out.discard();
        return std::get<rt::Fault>(r);
    }
    auto t = open(path, OpenOptions{true, 3, false});
    // The files are installed by now and stay even if open fails; its fault is passed on, and
    // temporary_ is set only on a table that did open.
    if (auto* ok = std::get_if<std::unique_ptr<Table>>(&t)) (*ok)->temporary_ = temporary;
    return t;
}

}  // namespace table
