// The open indexes' files: opening, reading a tag's entries, writing a file
// whole, index on, tag deletion and verification (see table_indexes.h).
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/files/files.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/settings.h"
#include "platform/table/cdx_writer.h"
#include "platform/table/companion_names.h"
#include "platform/table/field_codec.h"
#include "platform/table/held_keys.h"
#include "platform/table/index_file.h"
#include "platform/table/index_pages.h"
#include "platform/table/indexes_file.h"
#include "platform/table/lock_retry.h"
#include "platform/table/names.h"
#include "platform/table/tag_tree.h"

namespace table {

namespace {

// Keeps index files on disk, their cached pages and the tags' orders in memory in step with the
// table. Opening a compact file reads its headers alone, and loaded() fetches a tag's entries
// later; a classic IDX is taken whole by take_whole. Writing runs the other way: orders become
// bytes in bytes_of, save puts them on disk, and attach_written parses them again so that header
// offsets and pages fit the new file. files_ keeps the structural index in front, and create and
// delete_all_tags look for it only there.
bool valid_tag_name(std::string_view n) {
    // Emptiness is tested first because n[0] is read after it. The casts to uint8_t keep bytes
    // above 127 from reaching the character tests as negative numbers, for which their result is
    // undefined.
    if (n.empty() || n.size() > kMaxTagName || !std::isalpha(uint8_t(n[0]))) return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; });
}

// A file's bytes through its lock, else by its path.
Result<std::string> whole_file(const std::string& path, const std::optional<OsFile>& guard) {
    if (!guard) return files::read_file(path);
    auto size = guard->size();
    if (auto* e = std::get_if<rt::Fault>(&size)) return *e;
    return guard->read_at(0, size_t(std::get<int64_t>(size)));
}

}  // namespace

TableIndexes::TableIndexes(IndexedTable& table)
    : table_(table), env_(table.header(), table.codepage()) {}

// Defined here because files_ owns File objects through unique_ptr, and destroying them needs the
// complete type from indexes_file.h.
TableIndexes::~TableIndexes() = default;

Result<Ok> TableIndexes::open_file(const std::string& path, bool structural) {
    for (const auto& f : files_)
        if (f->path == path) return fault(err::kInUse, path);
    auto pages = IndexPages::open(path, table_.read_only());
    if (auto* e = std::get_if<rt::Fault>(&pages)) {
        if (e->number == err::kFileNotFound)
            return fault(err::kFileNotFound, path, "File does not exist: " + path);
        return *e;
    }
    auto file = std::make_unique<File>();
    file->path = path;
    file->structural = structural;
    // Any extension other than idx is taken as a compound file, which changes how tags are named,
    // matched and written.
    file->compound = !rt::same_name(files::extension(path), "idx");
    IndexPages& p = std::get<IndexPages>(pages);
    if (!file->compound) {
        // Byte 14 of the first page holds the option bits. Without the compact bit the file goes
        // to open_classic, which fills file->tags; if the page cannot be read, control falls
        // through to read_compact_tags.
        auto head = p.read(0);
        const auto* page = std::get_if<std::string>(&head);
        if (page && !(uint8_t((*page)[14]) & tag_option::kCompact))
            if (auto r = open_classic(*file); failed(r)) return r;
    }
    // Tags present here mean that open_classic took the file, so the pages opened above are let go
    // with this call.
    if (file->tags.empty()) {
        // Only the headers and the tag directory now; each tag's entries when
        // first needed.
        auto tags = read_compact_tags(p.source(), file->compound);
        if (auto* f = fault_of(tags)) return damaged(path, f->text());
        const std::string blank = blank_record(table_.header());
        for (const IndexTagInfo& info : std::get<std::vector<IndexTagInfo>>(tags)) {
            // An IDX holds one tag, which is named after the file and not after anything stored in
            // it.
            std::string name = file->compound ? info.name : upper_name(files::stem(path));
            auto tag = std::make_unique<IndexTag>(name, info.header, env_, blank);
            tag->set_header_offset(info.header_offset);
            file->tags.push_back(std::move(tag));
        }
        // p.source() is valid only while p lives and stays in place, so the pages move into the
        // file after the tag directory has been read.
        file->pages.emplace(std::move(p));
        file->pages->set_holding(table_.exclusive());
    }
    // The structural file goes to the front whatever was opened before it; the others follow in
    // the order of opening.
    files_.insert(structural ? files_.begin() : files_.end(), std::move(file));
    return Ok{};
}

Result<Ok> TableIndexes::open_classic(File& file) {
    // In shared use writers stay out while the file and the count are read,
    // so that the keys and the records agree.
    auto guard = file_lock(file.path, false);
    if (auto* e = std::get_if<rt::Fault>(&guard)) return *e;
    auto read = whole_file(file.path, std::get<std::optional<OsFile>>(guard));
    if (auto* e = std::get_if<rt::Fault>(&read)) return *e;
    // guard lives until this call returns, so the count that take_whole refreshes is still read
    // under the lock.
    return take_whole(file, std::move(std::get<std::string>(read)));
}

// Compares the file's bytes with those last taken and does nothing when they are equal. Otherwise
// the whole file is parsed again, since a classic IDX has no pages here that could be refreshed
// one by one.
Result<Ok> TableIndexes::catch_up(File& file, const std::optional<OsFile>& guard) {
    auto read = whole_file(file.path, guard);
    if (auto* e = std::get_if<rt::Fault>(&read)) return *e;
    std::string& bytes = std::get<std::string>(read);
    if (bytes == file.seen) return Ok{};
    return take_whole(file, std::move(bytes));
}

Result<Ok> TableIndexes::take_whole(File& file, std::string bytes) {
    table_.refresh_count();  // under the lock the caller holds
    // The copy is made before bytes moves into the parser. It serves catch_up in shared use; in
    // exclusive use it stays empty.
    std::string seen = table_.exclusive() ? std::string() : bytes;
    auto parsed = IndexFile::parse_idx(std::move(bytes));
    if (auto* f = fault_of(parsed)) return damaged(file.path, f->text());
    const IndexFile& index = std::get<IndexFile>(parsed);
    const IndexTagInfo& info = index.tags().front();
    // The tag object is made once and kept when the file is read again, so pointers to it, such as
    // order_, stay valid while its entries are replaced.
    if (file.tags.empty())
        file.tags.push_back(std::make_unique<IndexTag>(
            upper_name(files::stem(file.path)), info.header, env_, blank_record(table_.header())));
    IndexTag& tag = *file.tags.front();
    if (auto r = take_entries(file, tag, index.entries(info, tag.pad())); failed(r)) return r;
    // The cursor was placed in the entries just replaced.
    if (order_file_ == &file) cursor_.reset();
    // The file may have turned compact since it was last read; it then gets pages, and
    // attach_pages clears seen.
    if (index.kind() != IndexFileKind::ClassicSingle) return attach_pages(file, index);
    file.seen = std::move(seen);
    return Ok{};
}

// Checks the entries against the table and loads them only when they pass, so a failed check
// leaves the tag's order as it was. The table's count must be current, or good entries may look
// damaged.
Result<Ok> TableIndexes::take_entries(const File& file, IndexTag& tag,
                                      Parsed<std::vector<IndexEntry>> entries) {
    if (auto* f = fault_of(entries))
        return damaged(file.path, "tag " + tag.name() + ", " + f->text());
    auto& list = std::get<std::vector<IndexEntry>>(entries);
    // Record numbers run from 1 to count(): with 5 records, an entry for record 0 or 6 marks the
    // file as damaged.
    for (const IndexEntry& e : list)
        if (e.recno == 0 || e.recno > table_.count())
            return damaged(file.path, "tag " + tag.name() + " holds record " +
                                          std::to_string(e.recno) + " of " +
                                          std::to_string(table_.count()));
    // Without a FOR expression or uniqueness each record has exactly one key, so 99 keys for 100
    // records is a mismatch. Filtered and unique tags may rightly hold fewer, and are not counted.
    if (tag.computable() && tag.header().for_expression.empty() && !tag.header().unique() &&
        list.size() != table_.count())
        return damaged(file.path, "tag " + tag.name() + " holds " + std::to_string(list.size()) +
                                      " keys for " + std::to_string(table_.count()) + " records");
    tag.load(std::move(list));
    return Ok{};
}

Result<Ok> TableIndexes::read_entries(File& file, IndexTag& tag) {
    // The root as the file holds it now.
    const IndexSource source = file.pages->source();
    // The header is read again because tag.header() dates from when the tag was made, and changes
    // to the tree can move its root since then.
    auto header = read_tag_header(source, tag.header_offset());
    if (auto* f = fault_of(header))
        return damaged(file.path, "tag " + tag.name() + ", " + f->text());
    const uint32_t root = std::get<TagHeader>(header).root;
    return take_entries(file, tag,
                        compact_entries(source, root, tag.header().key_length, tag.pad()));
}

Result<Ok> TableIndexes::loaded(File& file, IndexTag& tag) {
    // A classic IDX returns here, its entries having been loaded when the file was taken; the code
    // below needs file.pages, which it lacks.
    if (tag.loaded()) return Ok{};
    if (auto r = usable(file); failed(r)) return r;
    // The entries are read from the tree, so key changes still held outside it must go in first or
    // they would be missing from the order.
    if (auto r = put_held_keys(file); failed(r)) return r;
    // In shared use writers stay out while the tag and the count are read,
    // so that the keys and the records agree.
    const bool lock = !table_.exclusive() && !file.pages->locked();
    if (lock)
        if (auto r = file.pages->lock(); failed(r)) return r;
    Result<Ok> r = Ok{};
    // From here to the unlock, faults are carried in r instead of returned, so a lock taken by
    // this call is released on failure too. A lock that was already held is left to its holder.
    if (!table_.exclusive() && file.pages->changed_elsewhere()) r = reload(file);
    table_.refresh_count();
    if (!failed(r)) r = read_entries(file, tag);
    if (lock) file.pages->unlock();
    return r;
}

// Stops at the first tag that fails; those before it stay loaded.
Result<Ok> TableIndexes::all_loaded(File& file) {
    for (auto& t : file.tags)
        if (auto r = loaded(file, *t); failed(r)) return r;
    return Ok{};
}

// Drops what was known of the file's earlier contents. Call it only once the new contents are in
// place: the held key changes cleared here are kept nowhere else but in the tags' orders.
void TableIndexes::take_written(File& file, const IndexFile& index) {
    cursor_.reset();
    // Written whole from its tags' entries, the file holds every change.
    file.held_keys.clear();
    file.repeated.clear();
    file.unusable.reset();
    take_header_offsets(file, index.tags());
}

void TableIndexes::take_header_offsets(File& file, const std::vector<IndexTagInfo>& listed) {
    for (auto& t : file.tags) {
        // In an IDX the first listed tag matches without a look at its name, since the open tag is
        // named after the file.
        auto info = std::find_if(listed.begin(), listed.end(), [&](const auto& i) {
            return !file.compound || rt::same_name(i.name, t->name());
        });
        if (info != listed.end()) t->set_header_offset(info->header_offset);
    }
}

// Fits the open file to its new contents. A classic IDX loses its pages, pages already open are
// reopened on the new file, and a file that had none gets them with holding set by the table's
// mode.
Result<Ok> TableIndexes::attach_pages(File& file, const IndexFile& index) {
    take_written(file, index);
    if (index.kind() == IndexFileKind::ClassicSingle) {
        file.pages.reset();
        return Ok{};
    }
    file.seen.clear();
    if (file.pages) return file.pages->reopen();
    auto pages = IndexPages::open(file.path, table_.read_only());
    if (auto* e = std::get_if<rt::Fault>(&pages)) return *e;
    file.pages.emplace(std::move(std::get<IndexPages>(pages)));
    file.pages->set_holding(table_.exclusive());
    return Ok{};
}

// Finds ahead of time the refusal that rebuild() would give part-way through reload_orders. A zap
// needs no keys, because an emptied table gets empty orders.
Result<Ok> TableIndexes::check_rewrite(bool zap) const {
    if (zap) return Ok{};
    for (const auto& f : files_)
        for (const auto& t : f->tags)
            if (!t->computable()) return t->refusal();
    return Ok{};
}

// Replaces the orders in memory and writes no file. On a fault the tags already rebuilt keep their
// new orders and the rest their old ones.
Result<Ok> TableIndexes::reload_orders() {
    place_.reset();
    cursor_.reset();
    for (auto& f : files_) {
        // Every tag comes from the records.
        f->held_keys.clear();
        f->repeated.clear();
        for (auto& t : f->tags) {
            // An empty table needs no key computed, so even a tag that is not computable gets
            // through here.
            if (table_.count() == 0) {
                t->load({});
            } else if (auto r = rebuild(*t); failed(r)) {
                return r;
            }
        }
    }
    return Ok{};
}

// All orders are rebuilt before the first file is saved, so a key that cannot be computed stops
// the work with the files on disk unwritten.
Result<Ok> TableIndexes::table_rewritten() {
    if (auto r = reload_orders(); failed(r)) return r;
    for (auto& f : files_)
        if (auto r = save(*f); failed(r)) return r;
    return Ok{};
}

// Writes each index to a new file next to the old one and returns the pairs to install; the files
// in use are not replaced here. Once they are installed, files_installed() attaches them. On a
// fault the new files written so far are removed.
Result<std::vector<files::Placement>> TableIndexes::written_beside() {
    std::vector<files::Placement> set;
    for (const auto& f : files_) {
        if (auto r = all_loaded(*f); failed(r)) {
            for (const files::Placement& p : set) (void)files::remove_file(p.from);
            return std::get<rt::Fault>(r);
        }
        auto bytes = bytes_of(*f);
        // A fault of bytes_of is passed on as if the write had failed, so one cleanup below serves
        // both.
        auto written = failed(bytes) ? Result<std::string>(std::get<rt::Fault>(bytes))
                                     : files::write_beside(f->path, std::get<std::string>(bytes));
        if (auto* e = std::get_if<rt::Fault>(&written)) {
            for (const files::Placement& p : set) (void)files::remove_file(p.from);
            return *e;
        }
        set.push_back({std::get<std::string>(written), f->path, {}});
    }
    return set;
}

Result<std::vector<IndexEntry>> TableIndexes::computed_entries(const IndexTag& tag) {
    std::vector<IndexEntry> out;
    out.reserve(table_.count());
    auto walked = each_entry(tag, [&](IndexEntry& e) -> Result<bool> {
        out.push_back(std::move(e));
        return true;
    });
    if (auto* f = std::get_if<rt::Fault>(&walked)) return *f;
    return out;
}

// The old order is replaced only after every key has been computed. The file is not touched;
// save() writes it.
Result<Ok> TableIndexes::rebuild(IndexTag& tag) {
    if (!tag.computable()) return tag.refusal();
    auto entries = computed_entries(tag);
    if (auto* f = std::get_if<rt::Fault>(&entries)) return *f;
    tag.keep(
        IndexOrder(std::move(std::get<std::vector<IndexEntry>>(entries)), tag.header().unique()));
    return Ok{};
}

Result<Ok> TableIndexes::save(File& file) {
    // bytes_of takes the entries from memory, so a tag not yet loaded would be written without its
    // keys.
    if (auto r = all_loaded(file); failed(r)) return r;
    auto bytes = bytes_of(file);
    if (auto* e = std::get_if<rt::Fault>(&bytes)) return *e;
    const std::string& written = std::get<std::string>(bytes);
    // With a lock held on the file, new contents come in as a new file that is locked already;
    // otherwise the path is written directly.
    if (auto r = file.lock ? install_locked(file, written) : files::write_file(file.path, written);
        failed(r))
        return r;
    // written refers to the string inside bytes, so the move has to come after its last use.
    return attach_written(file, std::move(std::get<std::string>(bytes)));
}

Result<Ok> TableIndexes::install_locked(File& file, const std::string& bytes) {
    auto beside = files::write_beside(file.path, bytes);
    if (auto* e = std::get_if<rt::Fault>(&beside)) return *e;
    const std::string& fresh = std::get<std::string>(beside);
    // No other process knows the new file yet, so its lock is free; held from
    // before it is in place, no writer comes between.
    auto opened = OsFile::open(fresh, false);
    Result<Ok> r = Ok{};
    if (auto* e = std::get_if<rt::Fault>(&opened))
        r = *e;
    else if (std::get<OsFile>(opened).lock_file() != LockResult::Granted)
        r = fault(err::kLockedByOther, file.path, "File is in use by another user");
    if (!failed(r)) r = files::install({{fresh, file.path, {}}});
    // Opening, locking and installing share this cleanup. file.lock has not been changed yet, so
    // the caller still holds the old lock.
    if (failed(r)) {
        (void)files::remove_file(fresh);
        return r;
    }
    // The lock moves to the new file only after it is in place; the handle on the replaced file is
    // given up with the assignment.
    file.lock = std::move(std::get<OsFile>(opened));
    return Ok{};
}

Result<Ok> TableIndexes::attach_written(File& file, std::string bytes) {
    auto written = file.compound ? IndexFile::parse_cdx(std::move(bytes))
                                 : IndexFile::parse_idx(std::move(bytes));
    if (auto* f = fault_of(written)) return damaged(file.path, f->text());
    return attach_pages(file, std::get<IndexFile>(written));
}

// Expects the files made by written_beside to be in place already. The orders in memory stay as
// they are; header offsets and pages are taken from what is now on disk.
Result<Ok> TableIndexes::files_installed() {
    for (auto& f : files_) {
        auto read = files::read_file(f->path);
        if (auto* e = std::get_if<rt::Fault>(&read)) return *e;
        if (auto r = attach_written(*f, std::move(std::get<std::string>(read))); failed(r))
            return r;
    }
    return Ok{};
}

// Every tag must be loaded first. Entries are passed in ascending order for descending tags too,
// the direction being a fact of the header. An IDX takes its first tag alone.
Result<std::string> TableIndexes::bytes_of(const File& file) const {
    std::vector<TagContents> contents;
    for (const auto& t : file.tags)
        contents.push_back(
            {t->name(), t->header(), t->pad(), table_.count(), t->order().ascending()});
    auto bytes = file.compound ? build_cdx(contents) : build_idx(contents.front());
    if (auto* f = fault_of(bytes))
        return fault(err::kInvalidArgument, file.path,
                     "Index " + file.path + " cannot be written: " + f->reason);
    return std::move(std::get<std::string>(bytes));
}

// Builds the tag completely in memory, then saves it and makes it the current order. A request
// with an idx_path gives a file of its own; any other adds to the structural index, making it if
// none is open, and needs exclusive use.
Result<Ok> TableIndexes::create(const IndexRequest& request) {
    const bool single = !request.idx_path.empty();
    std::string path;
    File* file = nullptr;
    std::string name;
    if (single) {
        path = files::default_extension(request.idx_path, "idx");
        name = upper_name(files::stem(path));
        for (const auto& f : files_)
            if (f->path == path) return fault(err::kInUse, path);
        if (rt::settings().safety && files::exists(path))
            return fault(err::kFileExists, path, "File " + path + " already exists");
    } else {
        name = upper_name(request.tag);
        if (!valid_tag_name(name))
            return fault(err::kInvalidArgument, request.tag, "Invalid tag name: " + request.tag);
        if (!table_.exclusive())
            return fault(err::kExclusiveNeeded, table_.path(), "File must be opened exclusively");
        path = structural_index_path(table_.path());
        if (!files_.empty() && files_.front()->structural) {
            file = files_.front().get();
            path = file->path;
        } else if (rt::settings().safety && files::exists(path)) {
            return fault(err::kFileExists, path, "File " + path + " already exists");
        }
    }
    TagHeader h;
    h.key_expression = request.expression;
    h.for_expression = request.for_expression;
    h.descending = request.descending;
    // A candidate tag carries both the unique and the candidate bit, so its order drops repeated
    // keys like a unique one.
    if (request.unique || request.candidate) h.options |= tag_option::kUnique;
    if (request.candidate) h.options |= tag_option::kCandidate;
    if (!request.for_expression.empty()) h.options |= tag_option::kForClause;
    if (!expressions_fit(h.key_expression, h.for_expression))
        return fault(err::kInvalidArgument, name,
                     "The expressions of tag " + name + " are too long");
    // The first record serves as the sample from which the key's type and length are learned; the
    // blank record stands in when the table is empty.
    std::string sample = blank_record(table_.header());
    if (table_.count())
        if (auto r = table_.read_record(1, sample); failed(r)) return r;
    auto made = IndexTag::create(name, h, env_, sample);
    if (auto* f = std::get_if<rt::Fault>(&made)) return *f;
    auto tag = std::move(std::get<std::unique_ptr<IndexTag>>(made));
    auto entries = computed_entries(*tag);
    if (auto* f = std::get_if<rt::Fault>(&entries)) return *f;
    auto& list = std::get<std::vector<IndexEntry>>(entries);
    // Counted before the list moves, because a unique order keeps one entry per key. With 10
    // entries and one key repeated the order holds 9: a candidate tag is refused, a merely unique
    // one goes on with 9.
    const size_t keys = list.size();
    tag->keep(IndexOrder(std::move(list), h.unique()));
    if (request.candidate && tag->order().size() != keys)
        return fault(err::kUniqueIndexViolated, name,
                     "Uniqueness of index " + name + " is violated");

    // Taken before ownership moves into a file's tag list; the object itself stays where it is, so
    // the pointer holds to the end.
    IndexTag* made_tag = tag.get();
    if (file) {
        File* holder = nullptr;
        // A tag of the same name in another open file is no conflict; only one in the structural
        // file is replaced.
        if (IndexTag* old = find(name, &holder); old && holder == file) {
            if (rt::settings().safety)
                return fault(err::kFileExists, name, "Tag " + name + " already exists");
            auto it = std::find_if(file->tags.begin(), file->tags.end(),
                                   [&](const auto& t) { return t.get() == old; });
            // The old tag is kept until the save succeeds and goes back into its place if it
            // fails. It also has to outlive the comparison with order_ below.
            std::unique_ptr<IndexTag> kept = std::move(*it);
            *it = std::move(tag);
            if (auto r = save(*file); failed(r)) {
                *it = std::move(kept);
                return r;
            }
            if (order_ == old) drop_order();
        } else {
            file->tags.push_back(std::move(tag));
            if (auto r = save(*file); failed(r)) {
                file->tags.pop_back();
                return r;
            }
        }
    } else {
        auto fresh = std::make_unique<File>();
        fresh->path = path;
        fresh->structural = !single;
        fresh->compound = !single;
        fresh->tags.push_back(std::move(tag));
        // The new file joins files_ only after it is saved and, for a structural one, the table's
        // flag is set, so a failure leaves the list as it was.
        if (auto r = save(*fresh); failed(r)) return r;
        if (!single) {
            if (auto r = table_.set_index_flag(true); failed(r)) {
                (void)files::remove_file(path);  // the flag's fault is the one to report
                return r;
            }
        }
        files_.insert(single ? files_.end() : files_.begin(), std::move(fresh));
    }
    return set_order(made_tag->name(), std::nullopt);
}

// Closes every file but the structural one. On a fault the file concerned and those before it in
// the list stay open.
Result<Ok> TableIndexes::close_files() {
    // Goes from the back so that an erase does not shift the files still to be visited: three
    // files are visited as 2, 1, 0.
    for (size_t i = files_.size(); i-- > 0;) {
        if (files_[i]->structural) continue;
        if (auto r = write_held(*files_[i]); failed(r)) return r;
        // order_ points into this file's tags, so it is dropped before the erase destroys them.
        for (const auto& t : files_[i]->tags)
            if (t.get() == order_) drop_order();
        files_.erase(files_.begin() + std::ptrdiff_t(i));
    }
    return Ok{};
}

Result<Ok> TableIndexes::remove_file(size_t index) {
    File& f = *files_[index];
    // The flag is cleared first; if that fails, the index file is still there and still open.
    if (f.structural)
        if (auto r = table_.set_index_flag(false); failed(r)) return r;
    // A failed removal counts as done when the file no longer exists.
    if (auto r = files::remove_file(f.path); failed(r) && files::exists(f.path)) return r;
    for (const auto& t : f.tags)
        if (t.get() == order_) drop_order();
    files_.erase(files_.begin() + std::ptrdiff_t(index));
    return Ok{};
}

Result<Ok> TableIndexes::delete_tag(std::string_view name) {
    File* file = nullptr;
    IndexTag* tag = find(name, &file);
    // The tag of an IDX is reported as not found, since that file cannot lose its only tag and
    // remain.
    if (!tag || !file->compound)
        return fault(err::kTagNotFound, std::string(name),
                     "Index tag " + std::string(name) + " is not found");
    if (!table_.exclusive())
        return fault(err::kExclusiveNeeded, table_.path(), "File must be opened exclusively");
    if (auto r = put_held_keys(*file); failed(r)) return r;
    // The last tag takes its file with it, and for a structural index the table's flag as well.
    if (file->tags.size() == 1) {
        auto at = std::find_if(files_.begin(), files_.end(),
                               [&](const auto& f) { return f.get() == file; });
        return remove_file(size_t(at - files_.begin()));
    }
    auto it = std::find_if(file->tags.begin(), file->tags.end(),
                           [&](const auto& t) { return t.get() == tag; });
    // Held until the end of the call, so the tag can be put back after a failed save and order_ is
    // compared with an object that still lives.
    std::unique_ptr<IndexTag> kept = std::move(*it);
    file->tags.erase(it);
    if (auto r = save(*file); failed(r)) {
        file->tags.push_back(std::move(kept));
        return r;
    }
    if (order_ == tag) drop_order();
    return Ok{};
}

// Removes the structural index alone; other open index files stay as they are.
Result<Ok> TableIndexes::delete_all_tags() {
    if (!table_.exclusive())
        return fault(err::kExclusiveNeeded, table_.path(), "File must be opened exclusively");
    if (!files_.empty() && files_.front()->structural) return remove_file(0);
    // A flag without its file (the table opened after a failed release).
    if (table_.header().has_structural_index()) return table_.set_index_flag(false);
    return Ok{};
}

// Compares each file on disk with keys computed anew from the records. A problem ends the check of
// its file or tag but not of the rest, and an empty result means that no difference was found.
std::vector<std::string> TableIndexes::verify() {
    std::vector<std::string> problems;
    for (const auto& f : files_) {
        auto read = files::read_file(f->path);
        if (auto* e = std::get_if<rt::Fault>(&read)) {
            problems.push_back(f->path + ": " + e->message);
            continue;
        }
        std::string& bytes = std::get<std::string>(read);
        auto parsed = f->compound ? IndexFile::parse_cdx(std::move(bytes))
                                  : IndexFile::parse_idx(std::move(bytes));
        if (auto* e = fault_of(parsed)) {
            problems.push_back(f->path + ": " + e->text());
            continue;
        }
        const IndexFile& index = std::get<IndexFile>(parsed);
        // A differing number of tags is noted without stopping, so the tags that are open are
        // still compared one by one.
        if (index.tags().size() != f->tags.size())
            problems.push_back(f->path + ": the file holds " + std::to_string(index.tags().size()) +
                               " tags, " + std::to_string(f->tags.size()) + " are open");
        for (const auto& t : f->tags) {
            const std::string label = f->path + " tag " + t->name();
            auto info = std::find_if(index.tags().begin(), index.tags().end(), [&](const auto& i) {
                return !f->compound || rt::same_name(i.name, t->name());
            });
            if (info == index.tags().end()) {
                problems.push_back(label + ": missing from the file");
                continue;
            }
            if (!t->computable()) {
                problems.push_back(label + ": cannot be verified, " + t->problem());
                continue;
            }
            auto held = index.entries(*info, t->pad());
            if (auto* e = fault_of(held)) {
                problems.push_back(label + ": " + e->text());
                continue;
            }
            auto computed = computed_entries(*t);
            if (auto* e = std::get_if<rt::Fault>(&computed)) {
                problems.push_back(label + ": " + e->message);
                continue;
            }
            // Passing the entries through an order applies the tag's uniqueness, so repeated keys
            // are dropped before the comparison and not reported as missing from the file.
            IndexOrder fresh(std::move(std::get<std::vector<IndexEntry>>(computed)),
                             t->header().unique());
            if (auto d =
                    first_difference(std::get<std::vector<IndexEntry>>(held), fresh.ascending()))
                problems.push_back(label + ": " + *d);
        }
    }
    return problems;
}

}  // namespace table
