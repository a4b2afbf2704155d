// The open indexes of a table (see table_indexes.h).
#include "platform/table/table_indexes.h"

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
#include "platform/table/lock_retry.h"
#include "platform/table/names.h"
#include "platform/table/table_file.h"
#include "platform/table/tag_tree.h"

namespace table {

// One open index file, worked in one of two ways. With pages set, just the headers are read at
// first, a tag's entries follow on need, and changes go into the tree pages. Without pages the
// file is an old IDX: its single tag is held whole in memory, and a change writes the file again
// from there. order_, order_file_ and cursor_ point into these objects, so a File is taken out of
// files_ after drop_order when it owns the current tag.
struct TableIndexes::File {
    std::string path;
    bool structural = false;
    bool compound = true;
    std::vector<std::unique_ptr<IndexTag>> tags;
    std::optional<IndexPages> pages;  // none for an old non-compact IDX
    HeldKeys held_keys;               // exclusive use: key changes not yet in the trees
    // Exclusive use: per unique tag, the keys more than one record may hold.
    std::map<const IndexTag*, std::set<std::string>> repeated;
    // Shared use, old IDX: its bytes as last read, and its lock during a change.
    std::string seen;
    // Set by take_locks and cleared by release. While it is set, save replaces the file through
    // install_locked, so the lock passes on to the new file.
    std::optional<OsFile> lock;
    // Why every use raises 114: its pages could be written neither in part
    // nor whole.
    std::optional<rt::Fault> unusable;
};

namespace {

// Key changes held back before they are made in the trees, and how many of
// them are made at a time.
constexpr size_t kHeldKeys = 65536;
constexpr size_t kHeldPart = 256;

// The reason is set into the middle of a sentence, so callers pass a fragment without a capital or
// a closing stop.
rt::Fault damaged(const std::string& path, const std::string& reason) {
    return fault(err::kIndexDamaged, path,
                 "Index " + path + " does not match the table: " + reason +
                     ". Delete the index file and re-create the index");
}

// A change of a tag's tree refused: the file full, else damaged.
rt::Fault tree_fault(const std::string& path, const std::string& tag, const IndexFault& f,
                     const std::string& more = {}) {
    // Running out of room is not damage, so it gets its own error number, and the extra text in
    // more is dropped.
    if (f.full) return fault(err::kDiskFull, path, "Index " + path + " would exceed 4 GB");
    return damaged(path, "tag " + tag + ", " + f.text() + more);
}

bool valid_tag_name(std::string_view n) {
    // The cast to uint8_t matters: std::isalpha and std::isalnum are undefined for negative char
    // values, which bytes above 127 are where char is signed.
    if (n.empty() || n.size() > kMaxTagName || !std::isalpha(uint8_t(n[0]))) return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; });
}

// A file's bytes through its lock, else by its path.
Result<std::string> whole_file(const std::string& path, const std::optional<OsFile>& guard) {
    // There is no guard in exclusive use, nor when file_lock could not open the file for a read.
    // In the second case this read fails with the fault the caller reports.
    if (!guard) return files::read_file(path);
    auto size = guard->size();
    if (auto* e = std::get_if<rt::Fault>(&size)) return *e;
    return guard->read_at(0, size_t(std::get<int64_t>(size)));
}

}  // namespace

// Gives an empty optional in exclusive use, where no lock is needed. Otherwise it opens the file,
// locks it, and then opens the path a second time to see whether the locked file is still the one
// the path names. A failed open is an error for a change but an empty optional for a read.
Result<std::optional<OsFile>> TableIndexes::file_lock(const std::string& path,
                                                      bool for_change) const {
    if (table_.exclusive_) return std::optional<OsFile>{};
    for (;;) {
        auto f = OsFile::open(path, !for_change);
        if (auto* e = std::get_if<rt::Fault>(&f)) {
            if (for_change) return *e;
            return std::optional<OsFile>{};  // the read names it
        }
        OsFile& guard = std::get<OsFile>(f);
        if (lock_with_retry([&] { return guard.lock_file(); }) != LockResult::Granted)
            return fault(err::kLockedByOther, path, "File is in use by another user");
        // A change puts a new file in place; one put there while this waited
        // is locked anew.
        auto now = OsFile::open(path, true);
        const auto* named = std::get_if<OsFile>(&now);
        // Device and inode together identify a file. If they differ, the lock is on a file that
        // has since been replaced and the loop starts over. If the path can no longer be opened
        // there is nothing to compare with, and the lock already granted is returned.
        if (!named || (named->device() == guard.device() && named->inode() == guard.inode()))
            return std::optional<OsFile>(std::move(guard));
    }
}

// The code page pointer is dereferenced here, so the table must have its header and code page
// before its indexes are made.
TableIndexes::TableIndexes(Table& table) : table_(table), env_(table.header_, *table.codepage_) {}

// Defined here because files_ owns File objects through unique_ptr, and destroying them needs the
// complete type.
TableIndexes::~TableIndexes() = default;

// Opens one index file and adds it to files_, refusing a path that is already open. The file is
// added at the very end, so a failure on the way leaves files_ as it was. An IDX is first opened
// as pages like the rest; if it proves to be non-compact, those pages are discarded and
// open_classic reads it whole.
Result<Ok> TableIndexes::open_file(const std::string& path, bool structural) {
    for (const auto& f : files_)
        if (f->path == path) return fault(err::kInUse, path);
    auto pages = IndexPages::open(path, table_.read_only_);
    if (auto* e = std::get_if<rt::Fault>(&pages)) {
        if (e->number == err::kFileNotFound)
            return fault(err::kFileNotFound, path, "File does not exist: " + path);
        return *e;
    }
    auto file = std::make_unique<File>();
    file->path = path;
    file->structural = structural;
    file->compound = !rt::same_name(files::extension(path), "idx");
    IndexPages& p = std::get<IndexPages>(pages);
    if (!file->compound) {
        // The options byte at offset 14 of the first page tells the two IDX forms apart. If that
        // page cannot be read, tags stays empty and the compact path below deals with the file.
        auto head = p.read(0);
        const auto* page = std::get_if<std::string>(&head);
        if (page && !(uint8_t((*page)[14]) & tag_option::kCompact))
            if (auto r = open_classic(*file); failed(r)) return r;
    }
    if (file->tags.empty()) {
        // Only the headers and the tag directory now; each tag's entries when
        // first needed.
        auto tags = read_compact_tags(p.source(), file->compound);
        if (auto* f = fault_of(tags)) return damaged(path, f->text());
        const std::string blank = blank_record(table_.header_);
        for (const IndexTagInfo& info : std::get<std::vector<IndexTagInfo>>(tags)) {
            // An IDX tag takes its name from the file, so orders.idx gives the tag ORDERS. In a
            // compound file the name comes from the tag directory.
            std::string name = file->compound ? info.name : upper_name(files::stem(path));
            auto tag = std::make_unique<IndexTag>(name, info.header, env_, blank);
            // read_entries, PageCursor and TagTree find the tag's tree through this offset. It
            // changes whenever the file is written whole, and take_written then updates it.
            tag->set_header_offset(info.header_offset);
            file->tags.push_back(std::move(tag));
        }
        file->pages.emplace(std::move(p));
        file->pages->set_holding(table_.exclusive_);
    }
    // The structural index goes to the front because create and delete_all_tags look for it at
    // files_.front(), and because find then meets its tags first.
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
    // The guard is still in scope here, so the count that take_whole refreshes is read under the
    // same lock as the bytes.
    return take_whole(file, std::move(std::get<std::string>(read)));
}

// Brings an old IDX up to date in shared use. Such a file is compared byte for byte with what was
// last read; if nothing differs, the entries in memory and the cursor over them stay valid and are
// kept.
Result<Ok> TableIndexes::catch_up(File& file, const std::optional<OsFile>& guard) {
    auto read = whole_file(file.path, guard);
    if (auto* e = std::get_if<rt::Fault>(&read)) return *e;
    std::string& bytes = std::get<std::string>(read);
    if (bytes == file.seen) return Ok{};
    return take_whole(file, std::move(bytes));
}

// Takes in the full bytes of an IDX: parses them, makes the tag on the first call, and replaces
// its entries on later ones. The IndexTag object itself is reused, so order_ stays valid across a
// reread.
Result<Ok> TableIndexes::take_whole(File& file, std::string bytes) {
    table_.refresh_count();  // under the lock the caller holds
    // Copied before the bytes are moved into the parser. Exclusive use keeps no copy, because
    // catch_up runs just in shared use.
    std::string seen = table_.exclusive_ ? std::string() : bytes;
    auto parsed = IndexFile::parse_idx(std::move(bytes));
    if (auto* f = fault_of(parsed)) return damaged(file.path, f->text());
    const IndexFile& index = std::get<IndexFile>(parsed);
    const IndexTagInfo& info = index.tags().front();
    if (file.tags.empty())
        file.tags.push_back(std::make_unique<IndexTag>(
            upper_name(files::stem(file.path)), info.header, env_, blank_record(table_.header_)));
    IndexTag& tag = *file.tags.front();
    if (auto r = take_entries(file, tag, index.entries(info, tag.pad())); failed(r)) return r;
    // A cursor over this file walks the entries that were just replaced, so it is made anew on the
    // next move. place_ stays, and step finds its way back from it.
    if (order_file_ == &file) cursor_.reset();
    // Another process may have put a compact IDX where the old one stood. The file is then worked
    // through pages from here on.
    if (index.kind() != IndexFileKind::ClassicSingle) return attach_pages(file, index);
    file.seen = std::move(seen);
    return Ok{};
}

// The gate between what a file holds and what a tag takes into memory. The checks come before
// load, so a refused list leaves the tag with the entries it had. They compare with count_, which
// callers refresh first in shared use.
Result<Ok> TableIndexes::take_entries(const File& file, IndexTag& tag,
                                      Parsed<std::vector<IndexEntry>> entries) {
    if (auto* f = fault_of(entries))
        return damaged(file.path, "tag " + tag.name() + ", " + f->text());
    auto& list = std::get<std::vector<IndexEntry>>(entries);
    // Record numbers run from 1 to the count. In a table of 10 records an entry for record 0 or 11
    // is refused.
    for (const IndexEntry& e : list)
        if (e.recno == 0 || e.recno > table_.count_)
            return damaged(file.path, "tag " + tag.name() + " holds record " +
                                          std::to_string(e.recno) + " of " +
                                          std::to_string(table_.count_));
    // Without a FOR filter and without uniqueness each record has exactly one entry, so 9 keys for
    // 10 records mean the index is out of step. Filtered and unique tags may rightly hold fewer.
    if (tag.computable() && tag.header().for_expression.empty() && !tag.header().unique() &&
        list.size() != table_.count_)
        return damaged(file.path, "tag " + tag.name() + " holds " + std::to_string(list.size()) +
                                      " keys for " + std::to_string(table_.count_) + " records");
    tag.load(std::move(list));
    return Ok{};
}

// Reads one tag's entries from its tree. The file must have pages, and in shared use the caller
// holds the lock and has refreshed the count. The header is read again because a change can move
// the root to another page; key length and padding come from the tag in memory.
Result<Ok> TableIndexes::read_entries(File& file, IndexTag& tag) {
    // The root as the file holds it now.
    const IndexSource source = file.pages->source();
    auto header = read_tag_header(source, tag.header_offset());
    if (auto* f = fault_of(header))
        return damaged(file.path, "tag " + tag.name() + ", " + f->text());
    const uint32_t root = std::get<TagHeader>(header).root;
    return take_entries(file, tag,
                        compact_entries(source, root, tag.header().key_length, tag.pad()));
}

// Makes sure a tag's entries are in memory, reading them at most once. A tag of an old IDX was
// filled when the file was read, so it returns at the first test, and the code below may rely on
// file.pages.
Result<Ok> TableIndexes::loaded(File& file, IndexTag& tag) {
    if (tag.loaded()) return Ok{};
    if (auto r = usable(file); failed(r)) return r;
    // The entries are read from the tree, so key changes still held back have to be put there
    // first or the loaded list would lack them.
    if (auto r = put_held_keys(file); failed(r)) return r;
    // In shared use writers stay out while the tag and the count are read,
    // so that the keys and the records agree.
    const bool lock = !table_.exclusive_ && !file.pages->locked();
    // The lock is taken here, and given back below, just when this process does not hold it yet.
    // Called during a change, this leaves the lock of take_locks in place.
    if (lock)
        if (auto r = file.pages->lock(); failed(r)) return r;
    Result<Ok> r = Ok{};
    // This brings the tags already in memory up to date. The present tag is not loaded yet, so
    // reload passes it by and read_entries below fetches it.
    if (!table_.exclusive_ && file.pages->changed_elsewhere()) r = reload(file);
    table_.refresh_count();
    if (!failed(r)) r = read_entries(file, tag);
    if (lock) file.pages->unlock();
    return r;
}

// Needed before bytes_of, which writes every tag from memory: a file cannot be written whole while
// the entries of one tag are still on disk alone.
Result<Ok> TableIndexes::all_loaded(File& file) {
    for (auto& t : file.tags)
        if (auto r = loaded(file, *t); failed(r)) return r;
    return Ok{};
}

// Brings the File into line with an image just written whole. The trees have moved, so each tag
// gets its new header offset and the cursor is dropped. This is also where an unusable file
// becomes usable again.
void TableIndexes::take_written(File& file, const IndexFile& index) {
    cursor_.reset();
    // Written whole from its tags' entries, the file holds every change.
    file.held_keys.clear();
    file.repeated.clear();
    file.unusable.reset();
    for (auto& t : file.tags) {
        auto info = std::find_if(index.tags().begin(), index.tags().end(), [&](const auto& i) {
            return !file.compound || rt::same_name(i.name, t->name());
        });
        if (info != index.tags().end()) t->set_header_offset(info->header_offset);
    }
}

// Chooses how the file is worked after it was written or reread: an old IDX loses its pages, while
// other files have theirs reopened, or opened for the first time if they had none.
Result<Ok> TableIndexes::attach_pages(File& file, const IndexFile& index) {
    take_written(file, index);
    if (index.kind() == IndexFileKind::ClassicSingle) {
        file.pages.reset();
        return Ok{};
    }
    file.seen.clear();
    if (file.pages) return file.pages->reopen();
    auto pages = IndexPages::open(file.path, table_.read_only_);
    if (auto* e = std::get_if<rt::Fault>(&pages)) return *e;
    file.pages.emplace(std::move(std::get<IndexPages>(pages)));
    file.pages->set_holding(table_.exclusive_);
    return Ok{};
}

// True once one file reaches either limit, the pages held by IndexPages or 65536 key changes in
// held_keys. An old IDX holds nothing back and so does not count.
bool TableIndexes::held_full() const {
    return std::any_of(files_.begin(), files_.end(), [](const auto& f) {
        return f->pages && (f->pages->held_full() || f->held_keys.size() >= kHeldKeys);
    });
}

Result<Ok> TableIndexes::write_held() {
    for (auto& f : files_)
        if (auto r = write_held(*f); failed(r)) return r;
    return Ok{};
}

// Calls neither put_held_keys nor write_held, so key changes still in held_keys are not covered;
// write_held has to come first for that.
Result<Ok> TableIndexes::sync() {
    for (auto& f : files_)
        if (f->pages)
            if (auto r = f->pages->sync(); failed(r)) return r;
    return Ok{};
}

// Keys go first, because putting them into the trees changes further pages, which the second step
// then writes.
Result<Ok> TableIndexes::write_held(File& file) {
    if (!file.pages) return Ok{};
    if (auto r = put_held_keys(file); failed(r)) return r;
    return written(file, file.pages->write_held());
}

Result<Ok> TableIndexes::usable(const File& file) const {
    if (file.unusable) return *file.unusable;
    return Ok{};
}

// Each write of index pages passes its result through here. A success goes straight back. After a
// failure the file may be written in part, so its tags are rebuilt from the records and the file
// is rewritten whole. The original fault is returned even when that works, with the outcome added
// to its message; if it does not work, the file is marked unusable.
Result<Ok> TableIndexes::written(File& file, Result<Ok> write) {
    auto* why = std::get_if<rt::Fault>(&write);
    if (!why) return write;
    // Text is appended to the message below, so a fault that carries just a number first gets its
    // standard wording.
    if (why->message.empty()) why->message = rt::standard_message(why->number, why->parameter);
    // The rebuild below takes each key from the records, so changes held for the old trees are no
    // longer needed and would be made twice.
    file.held_keys.clear();
    file.repeated.clear();
    if (order_file_ == &file) cursor_.reset();
    Result<Ok> r = Ok{};
    for (auto& t : file.tags)
        if (!failed(r)) r = rebuild(*t);
    Result<std::string> bytes =
        failed(r) ? Result<std::string>(std::get<rt::Fault>(r)) : bytes_of(file);
    if (auto* b = std::get_if<std::string>(&bytes)) {
        // Parsed before rewrite takes the bytes away. take_written needs the result for the new
        // header offsets.
        auto parsed = file.compound ? IndexFile::parse_cdx(*b) : IndexFile::parse_idx(*b);
        r = file.pages->rewrite(std::move(*b));
        if (!failed(r) && !fault_of(parsed)) {
            take_written(file, std::get<IndexFile>(parsed));
            why->message += " (index " + file.path + " was written anew from the records)";
            return write;
        }
        if (!failed(r)) r = damaged(file.path, fault_of(parsed)->text());
    } else {
        r = std::get<rt::Fault>(bytes);
    }
    file.pages->mark_unusable();
    // From here on usable refuses the file with this fault, until it is written whole again and
    // take_written clears it.
    file.unusable = damaged(file.path, "its pages could not be written (" + why->message + ")");
    why->message += " (index " + file.path +
                    " could not be written anew: " + std::get<rt::Fault>(r).message +
                    "; it is unusable until it is re-created)";
    return write;
}

// Moves the held key changes of a file into its trees, tag by tag, in parts of 256. Code that
// reads a tree calls this first so as not to miss them. With unique_only set, changes of other
// tags stay held. With nothing held it returns at once and the cursor survives.
Result<Ok> TableIndexes::put_held_keys(File& file, bool unique_only) {
    if (!file.pages || file.held_keys.size() == 0) return Ok{};
    for (auto& t : file.tags) {
        if (unique_only && !t->header().unique()) continue;
        const HeldKeys::Changes held = file.held_keys.take(t.get());
        if (held.out.empty() && held.in.empty()) continue;
        // The largest record number the tree may meet. A held entry can belong to a record beyond
        // the present count, so the held numbers are taken into account too.
        uint32_t most = table_.count_;
        for (const IndexEntry& e : held.in) most = std::max(most, e.recno);
        TagTree tree(*file.pages, t->header_offset(), t->header().key_length, t->pad(), most);
        // A part at a time, its pages held and written as they fill, so that
        // the pages in memory stay bounded.
        const std::span<const IndexEntry> out(held.out), in(held.in);
        for (size_t o = 0, i = 0; o < out.size() || i < in.size();) {
            size_t o_end = o, i_end = i;
            // Walks both ascending lists as one merge, so a part covers one stretch of the key
            // order in each. With 300 removals and 100 insertions the first part takes 256 changes
            // in key order, in whatever mix they fall, and the second the remaining 144.
            for (size_t n = 0; n < kHeldPart && (o_end < out.size() || i_end < in.size()); ++n) {
                if (i_end == in.size() || (o_end < out.size() && out[o_end] < in[i_end]))
                    ++o_end;
                else
                    ++i_end;
            }
            if (auto f = tree.change_all(out.subspan(o, o_end - o), in.subspan(i, i_end - i))) {
                // The refused part goes, but parts before it have already passed through
                // write_staged and stay.
                file.pages->drop_staged();
                // A full file is written anew whole, smaller; its keys are kept.
                if (f->full) return written(file, tree_fault(file.path, t->name(), *f));
                // Counts the refused part and what follows it. If the second part fails in the
                // case of 300 and 100 changes, o and i add up to 256 and 144 is reported.
                const size_t left = out.size() - o + in.size() - i;
                return tree_fault(file.path, t->name(), *f,
                                  " (" + std::to_string(left) + " key changes are not in it)");
            }
            // Outside holding mode this writes the part. In exclusive use pages are held, and the
            // test below writes them out once too many have gathered.
            if (auto r = written(file, file.pages->write_staged()); failed(r)) return r;
            if (file.pages->held_full())
                if (auto r = written(file, file.pages->write_held()); failed(r)) return r;
            o = o_end;
            i = i_end;
        }
    }
    // The cursor may stand on a page that was just split or changed.
    if (order_file_ == &file) cursor_.reset();
    return Ok{};
}

// Names are compared without regard to case, and the first match in the order of files_ wins.
// owner is set on a match and left alone otherwise.
IndexTag* TableIndexes::find(std::string_view name, File** owner) {
    for (auto& f : files_)
        for (auto& t : f->tags)
            if (rt::same_name(t->name(), name)) {
                if (owner) *owner = f.get();
                return t.get();
            }
    return nullptr;
}

std::vector<TagInfo> TableIndexes::tags() const {
    std::vector<TagInfo> out;
    for (const auto& f : files_)
        for (const auto& t : f->tags) {
            const TagHeader& h = t->header();
            std::string collation = h.collation_name();
            // A header without a collation name stands for plain byte order, which is reported as
            // MACHINE.
            out.push_back({t->name(), f->path, f->structural, h.key_expression, h.for_expression,
                           h.descending, h.unique(), h.candidate(),
                           collation.empty() ? "MACHINE" : collation});
        }
    return out;
}

// order_ and order_file_ are plain pointers into files_. This must run before the tag or file they
// point to is destroyed.
void TableIndexes::drop_order() {
    order_ = nullptr;
    order_file_ = nullptr;
    place_.reset();
    cursor_.reset();
}

Result<Ok> TableIndexes::set_order(std::string_view name, std::optional<bool> descending) {
    // Dropped before the name is looked up, so an unknown name leaves the table without an order
    // rather than with the previous one.
    drop_order();
    if (name.empty()) return Ok{};
    File* file = nullptr;
    IndexTag* t = find(name, &file);
    if (!t)
        return fault(err::kTagNotFound, std::string(name),
                     "Index tag " + std::string(name) + " is not found");
    // Its pages are read as the pointer moves.
    order_ = t;
    order_file_ = file;
    // The caller's direction wins; without one, the direction stored with the tag is used.
    descending_ = descending.value_or(t->header().descending);
    return Ok{};
}

uint64_t TableIndexes::pages_read() const {
    uint64_t read = 0;
    for (const auto& f : files_)
        if (f->pages) read += f->pages->reads();
    return read;
}

// Every move in the index order runs through here. It needs an order to be set. It puts held keys
// into the trees, takes the lock in shared use, rereads what another process changed, makes a
// cursor if there is none, runs the move and lets land check the result. An old IDX is not reread
// here; refresh and take_locks do that.
Result<std::optional<uint32_t>> TableIndexes::navigate(
    const std::function<Parsed<bool>(OrderCursor&)>& move) {
    File& file = *order_file_;
    if (auto r = usable(file); failed(r)) return std::get<rt::Fault>(r);
    if (auto r = put_held_keys(file); failed(r)) return std::get<rt::Fault>(r);
    const bool lock = !table_.exclusive_ && file.pages && !file.pages->locked();
    if (lock) {
        if (auto r = file.pages->lock(); failed(r)) return std::get<rt::Fault>(r);
        // Asked under the lock, so the answer holds for the whole move. reload drops the cursor,
        // which may rest on pages that have changed.
        if (file.pages->changed_elsewhere())
            if (auto r = reload(file); failed(r)) {
                file.pages->unlock();
                return std::get<rt::Fault>(r);
            }
    }
    // The cursor lives on between moves, so a run of single steps need not search the tree each
    // time. Whatever changes the entries resets it.
    if (!cursor_) {
        std::unique_ptr<EntryCursor> entries;
        if (file.pages)
            entries = std::make_unique<PageCursor>(*file.pages, order_->header_offset(),
                                                   order_->header().key_length, order_->pad());
        else
            entries = std::make_unique<MemoryCursor>(order_->order());
        cursor_ = std::make_unique<OrderCursor>(std::move(entries), descending_);
    }
    // land runs before the lock is released, so that a count it refreshes belongs to the same
    // state as the entry.
    auto landed = land(move(*cursor_));
    if (lock) file.pages->unlock();
    return landed;
}

// Turns the outcome of a move into a record number. A move that ran off the end gives an empty
// optional and leaves place_ as it was, so a later step can still start from the last entry
// reached.
Result<std::optional<uint32_t>> TableIndexes::land(Parsed<bool> moved) {
    if (auto* f = fault_of(moved)) {
        cursor_.reset();
        return damaged(order_file_->path, "tag " + order_->name() + ", " + f->text());
    }
    if (!std::get<bool>(moved)) return std::optional<uint32_t>{};
    const uint32_t recno = cursor_->entry().recno;
    // Another process may have appended the record since the count was read.
    if (recno > table_.count_ && !table_.exclusive_) table_.refresh_count();
    if (recno == 0 || recno > table_.count_) {
        cursor_.reset();
        return damaged(order_file_->path, "tag " + order_->name() + " holds record " +
                                              std::to_string(recno) + " of " +
                                              std::to_string(table_.count_));
    }
    place_ = cursor_->entry();
    return std::optional<uint32_t>(recno);
}

Result<std::optional<uint32_t>> TableIndexes::top(bool bottom) {
    return navigate([&](OrderCursor& c) { return c.top(bottom); });
}

Result<std::optional<uint32_t>> TableIndexes::step(int step) {
    return navigate([&](OrderCursor& c) {
        // Without a place (the order set anew or its tags rebuilt) the step
        // begins at the end it leaves from.
        if (!place_) return c.top(step < 0);
        // A cursor made anew, or left elsewhere by a seek that missed, finds
        // the place again.
        if (!c.on() || c.entry() != *place_) return c.step_from(*place_, step);
        return c.step(step);
    });
}

// Steps from a given record rather than from the current place. There are three ways: if place_ is
// already at the record, a plain step; if the tag's keys cannot be computed, a search through the
// order for the record number; otherwise its key is computed and the cursor starts from there.
Result<std::optional<uint32_t>> TableIndexes::step_from(uint32_t recno, std::string_view record,
                                                        int step) {
    if (place_ && place_->recno == recno) return this->step(step);
    if (!order_->computable())
        return navigate([&](OrderCursor& c) -> Parsed<bool> {
            // The record's entry looked for from the top; not found, the
            // cursor stands past the bottom.
            for (auto on = c.top(false);; on = c.step(1)) {
                if (fault_of(on) || !std::get<bool>(on)) return on;
                if (c.entry().recno == recno) return c.step(step);
            }
        });
    // Asked for without the FOR filter, because even a record the filter leaves out has a key, and
    // that key gives the point in the order to step from. This is why the optional is dereferenced
    // without a test.
    auto e = entry_at(*order_, recno, record, false);
    if (auto* f = std::get_if<rt::Fault>(&e)) return *f;
    const IndexEntry entry = **std::get_if<std::optional<IndexEntry>>(&e);
    return navigate([&](OrderCursor& c) { return c.step_from(entry, step); });
}

// env_ is shared by the tags, so it is pointed at the record before each evaluation. An empty
// result means the record has no entry in this tag.
Result<std::optional<IndexEntry>> TableIndexes::entry_at(const IndexTag& tag, uint32_t recno,
                                                         std::string_view record, bool with_for) {
    env_.set_record(recno, record);
    return tag.entry_of(env_, recno, with_for);
}

// Keeps the table's place when the record it stands on gets a new key. If the place is record 7
// under "ADAMS" and the key becomes "MILLER", the place becomes record 7 under "MILLER", and the
// next step leaves from there.
void TableIndexes::follow(const Change& c) {
    if (c.tag != order_) return;
    cursor_.reset();
    // Out of the order (a FOR filter) the place is where the entry stood.
    if (place_ && c.before && c.after && *c.before == *place_) place_ = *c.after;
}

// Looks for a key in the current order. On a miss, near decides: with it the entry where the
// search stopped becomes the place, without it no record is returned and place_ stays. The cursor
// has moved in both cases, which is why step compares it with place_.
Result<TableIndexes::Seek> TableIndexes::seek(const rt::Value& key, bool exact, bool near) {
    if (!order_) return fault(err::kNoIndexOrder, {}, "Table has no index order set");
    auto k = order_->sought_key(key, *table_.codepage_);
    if (auto* f = std::get_if<rt::Fault>(&k)) return *f;
    Seek hit;
    hit.sought = std::get<std::string>(k);
    auto landed = navigate([&](OrderCursor& c) -> Parsed<bool> {
        auto s = c.seek(hit.sought, exact, order_->pad(), order_->header().key_length);
        if (auto* f = fault_of(s)) return *f;
        hit.found = std::get<SeekResult>(s).found;
        return hit.found || near ? std::get<SeekResult>(s).on : false;
    });
    if (auto* f = std::get_if<rt::Fault>(&landed)) return *f;
    hit.recno = std::get<std::optional<uint32_t>>(landed);
    return hit;
}

// Tells whether the entry at place_ still fits the sought key; a place and an order must be set.
// Without exact a prefix is enough, so "SM" fits "SMITH". With exact the sought key is filled up
// to the key length first, so "SM" fits just a key of "SM" followed by padding.
bool TableIndexes::matches(const std::string& sought, bool exact) const {
    const std::string& key = place_->key;
    if (!exact) return key.compare(0, sought.size(), sought) == 0;
    std::string padded = sought;
    padded.resize(key.size(), order_->pad());
    return key == padded;
}

// First half of a record change: every refusal has to come from here, before the record is
// written. On success the locks and the staged changes stay until record_changed or release; on
// failure nothing staged remains. An empty before means an append.
Result<Ok> TableIndexes::check_change(uint32_t recno, std::string_view before,
                                      std::string_view after) {
    // Clears what an earlier check may have left, if its change was never carried through.
    release();
    Result<Ok> r = Ok{};
    for (auto& f : files_)
        if (!failed(r)) r = usable(*f);
    if (!failed(r)) r = take_locks();
    // A unique tag holds only the keys of appends: any other change of it
    // finds every key in its tree.
    if (!before.empty())
        for (auto& f : files_)
            if (!failed(r)) r = put_held_keys(*f, true);
    if (!failed(r)) r = collect_changes(recno, before, after);
    if (failed(r)) release();
    return r;
}

// Ends a change in either direction: plans and staged pages are dropped and the locks given back.
// It may be called when there is nothing to drop, as check_change does at its start.
void TableIndexes::release() {
    pending_.clear();
    for (auto& f : files_) {
        f->held_keys.drop_staged();
        f->lock.reset();
        if (f->pages) {
            f->pages->drop_staged();
            f->pages->unlock();
        }
    }
}

// Locks each open file and brings it up to date, so that the checks that follow see the current
// keys. If one file fails, the locks already taken stay until check_change calls release.
Result<Ok> TableIndexes::take_locks() {
    if (table_.exclusive_) return Ok{};
    for (auto& f : files_) {
        if (!f->pages) {
            auto guard = file_lock(f->path, true);
            if (auto* e = std::get_if<rt::Fault>(&guard)) return *e;
            f->lock = std::move(std::get<std::optional<OsFile>>(guard));
            if (auto r = catch_up(*f, f->lock); failed(r)) return r;
            if (!f->pages) continue;
            // Compact now: its pages were read under this lock, and their
            // own lock, taken next, tells a change made since.
            f->lock.reset();
        }
        if (auto r = f->pages->lock(); failed(r)) return r;
        if (f->pages->changed_elsewhere())
            if (auto r = reload(*f); failed(r)) return r;
    }
    return Ok{};
}

// Brings the indexes up to date with other processes, holding each lock just while its file is
// read. For a file with pages the change test comes first without a lock, so an unchanged file
// costs none.
Result<Ok> TableIndexes::refresh() {
    if (table_.exclusive_) return Ok{};
    for (auto& f : files_) {
        if (!f->pages) {
            auto guard = file_lock(f->path, false);
            if (auto* e = std::get_if<rt::Fault>(&guard)) return *e;
            if (auto r = catch_up(*f, std::get<std::optional<OsFile>>(guard)); failed(r)) return r;
            continue;
        }
        if (!f->pages->changed_elsewhere()) continue;
        if (auto r = f->pages->lock(); failed(r)) return r;
        auto r = reload(*f);
        f->pages->unlock();
        if (failed(r)) return r;
    }
    return Ok{};
}

// Rereads the tags that are in memory; the others are read from the tree when needed. The count
// comes first because take_entries checks the record numbers against it.
Result<Ok> TableIndexes::reload(File& file) {
    table_.refresh_count();  // under the lock this process holds
    for (auto& t : file.tags)
        if (t->loaded())
            if (auto r = read_entries(file, *t); failed(r)) return r;
    if (order_file_ == &file) cursor_.reset();
    return Ok{};
}

// Compares each tag's entry before and after the change and gathers the differences in pending_.
// Planning starts once all tags have been asked, so a refusal by the last tag comes before
// anything is staged.
Result<Ok> TableIndexes::collect_changes(uint32_t recno, std::string_view before,
                                         std::string_view after) {
    for (auto& f : files_)
        for (auto& t : f->tags) {
            // Without a way to evaluate the tag its entry could change unseen, so it refuses any
            // difference in the record's bytes. A record written back unchanged passes.
            if (!t->evaluable()) {
                if (before != after) return t->refusal();
                continue;
            }
            // If the bytes that decide the entry are the same before and after, neither key needs
            // computing. An empty result means those bytes are not known, and both entries are
            // computed.
            if (!before.empty()) {
                const auto was = t->deciding_bytes(before);
                if (was && was == t->deciding_bytes(after)) continue;
            }
            std::optional<IndexEntry> b, a;
            if (!before.empty()) {
                auto r = entry_at(*t, recno, before);
                if (auto* e = std::get_if<rt::Fault>(&r)) return *e;
                b = std::move(std::get<std::optional<IndexEntry>>(r));
            }
            auto r = entry_at(*t, recno, after);
            if (auto* e = std::get_if<rt::Fault>(&r)) return *e;
            a = std::move(std::get<std::optional<IndexEntry>>(r));
            if (a == b) continue;
            // Reached just when the entry really differs, so a tag that can be evaluated but not
            // kept up still allows changes to other fields.
            if (!t->computable()) return t->refusal();
            // Checked when the record gains a key it did not have. Keeping its own key is no
            // violation, though holder would find the record itself.
            if (t->header().candidate() && a && (!b || b->key != a->key)) {
                auto h = holder(*f, *t, a->key);
                if (auto* e = std::get_if<rt::Fault>(&h)) return *e;
                if (std::get<std::optional<IndexEntry>>(h))
                    return fault(err::kUniqueIndexViolated, t->name(),
                                 "Uniqueness of index " + t->name() + " is violated");
            }
            pending_.push_back({t.get(), f.get(), std::move(b), std::move(a), {}, {}});
        }
    for (Change& c : pending_)
        if (auto r = plan(c, recno); failed(r)) return r;
    return stage(pending_, recno, before.empty());
}

// Works out which entries leave and enter the tree. For an ordinary tag these are the old and new
// entry. A unique tag holds one entry per key, that of the lowest record number. Say records 3 and
// 8 share K: if 3 leaves K, K/3 goes out and K/8 comes in. If record 2 then takes K, K/8 goes out
// and K/2 comes in; if record 9 takes it, the tree does not change.
Result<Ok> TableIndexes::plan(Change& c, uint32_t recno) {
    if (!c.tag->header().unique()) {
        if (c.before) c.out.push_back(*c.before);
        if (c.after) c.in.push_back(*c.after);
        return Ok{};
    }
    auto before = c.before ? holder(*c.file, *c.tag, c.before->key)
                           : Result<std::optional<IndexEntry>>(std::nullopt);
    if (auto* e = std::get_if<rt::Fault>(&before)) return *e;
    // If the tree's entry for the key belongs to another record, this record never stood in the
    // tree and there is nothing to remove.
    if (c.before && std::get<std::optional<IndexEntry>>(before) == c.before) {
        c.out.push_back(*c.before);
        // A candidate key is held by one record only.
        if (!c.tag->header().candidate()) {
            auto next = successor(*c.file, *c.tag, c.before->key, recno);
            if (auto* f = std::get_if<rt::Fault>(&next)) return *f;
            if (auto& n = std::get<std::optional<IndexEntry>>(next)) c.in.push_back(std::move(*n));
        }
    }
    if (c.after) {
        auto held = holder(*c.file, *c.tag, c.after->key);
        if (auto* e = std::get_if<rt::Fault>(&held)) return *e;
        const auto& h = std::get<std::optional<IndexEntry>>(held);
        // The key now has a second record, so the set of repeated keys must learn of it. If no set
        // was built yet, repeated_keys will find the key when it reads the records.
        if (h && h->recno != recno)
            if (auto keys = c.file->repeated.find(c.tag); keys != c.file->repeated.end())
                keys->second.insert(c.after->key);
        if (!h) {
            c.in.push_back(*c.after);
        } else if (h->recno > recno) {
            c.out.push_back(*h);
            c.in.push_back(*c.after);
        }
    }
    // The tree takes each list in ascending order.
    std::sort(c.out.begin(), c.out.end());
    std::sort(c.in.begin(), c.in.end());
    return Ok{};
}

// Finds the entry a unique tag shows for a key. In exclusive use part of the keys may still be in
// held_keys, so both places are asked and the lower record number wins: 8 in the tree and 5 held
// gives 5.
Result<std::optional<IndexEntry>> TableIndexes::holder(File& file, const IndexTag& tag,
                                                       const std::string& key) {
    if (!file.pages) return tag.order().first_of(key);
    TagTree tree(*file.pages, tag.header_offset(), tag.header().key_length, tag.pad(),
                 table_.count_);
    auto first = tree.first_of(key);
    if (auto* f = fault_of(first))
        return damaged(file.path, "tag " + tag.name() + ", " + f->text());
    auto& in_tree = std::get<std::optional<IndexEntry>>(first);
    auto held = file.held_keys.first_of(&tag, key);
    if (held && (!in_tree || held->recno < in_tree->recno)) return held;
    return in_tree;
}

// Finds the record that takes over a unique key when its holder gives it up. That means reading
// through the table, so in exclusive use the set of repeated keys answers first, and a key outside
// it has no successor.
Result<std::optional<IndexEntry>> TableIndexes::successor(File& file, const IndexTag& tag,
                                                          const std::string& key, uint32_t recno) {
    // In shared use another process may give any key to a second record.
    if (!table_.exclusive_) return other_holder(tag, key, recno);
    auto keys = repeated_keys(file, tag);
    if (auto* e = std::get_if<rt::Fault>(&keys)) return *e;
    std::set<std::string>& repeated = *std::get<std::set<std::string>*>(keys);
    if (!repeated.count(key)) return std::optional<IndexEntry>{};
    auto other = other_holder(tag, key, recno);
    // An entry in the set says that more than one record may hold the key, not that it does. With
    // K on records 3 and 8, the walk for 3 finds 8 and K stays; when 8 leaves too, the walk finds
    // none and K is removed.
    if (auto* o = std::get_if<std::optional<IndexEntry>>(&other); o && !*o) repeated.erase(key);
    return other;
}

// Builds the set for a tag on first use by reading all records once. Each key has one holder, so a
// record whose key is held by a different record proves the key is repeated. The pointer returned
// stays good until repeated is cleared, since map elements do not move.
Result<std::set<std::string>*> TableIndexes::repeated_keys(File& file, const IndexTag& tag) {
    if (auto it = file.repeated.find(&tag); it != file.repeated.end()) return &it->second;
    std::set<std::string> keys;
    auto walked = each_entry(tag, [&](IndexEntry& e) -> Result<bool> {
        auto h = holder(file, tag, e.key);
        if (auto* f = std::get_if<rt::Fault>(&h)) return *f;
        const auto& held = std::get<std::optional<IndexEntry>>(h);
        if (held && held->recno != e.recno) keys.insert(std::move(e.key));
        return true;
    });
    if (auto* f = std::get_if<rt::Fault>(&walked)) return *f;
    return &(file.repeated[&tag] = std::move(keys));
}

// Returns the lowest-numbered record with the key apart from recno, because records are read in
// ascending order and the walk stops at the first match.
Result<std::optional<IndexEntry>> TableIndexes::other_holder(const IndexTag& tag,
                                                             const std::string& key,
                                                             uint32_t recno) {
    std::optional<IndexEntry> found;
    auto walked = each_entry(tag, [&](IndexEntry& e) -> Result<bool> {
        if (e.recno == recno || e.key != key) return true;
        found = std::move(e);
        return false;
    });
    if (auto* f = std::get_if<rt::Fault>(&walked)) return *f;
    return found;
}

// Computes the entry of record after record, from 1 to the count, and passes it on. Records
// without an entry are skipped. The callback may move the entry away; returning false ends the
// walk without an error.
Result<Ok> TableIndexes::each_entry(const IndexTag& tag,
                                    const std::function<Result<bool>(IndexEntry&)>& each) {
    std::string record;
    for (uint32_t n = 1; n <= table_.count_; ++n) {
        if (auto r = table_.read_record(n, record); failed(r)) return std::get<rt::Fault>(r);
        auto e = entry_at(tag, n, record);
        if (auto* f = std::get_if<rt::Fault>(&e)) return *f;
        auto& entry = std::get<std::optional<IndexEntry>>(e);
        if (!entry) continue;
        auto go_on = each(*entry);
        if (auto* f = std::get_if<rt::Fault>(&go_on)) return *f;
        if (!std::get<bool>(go_on)) break;
    }
    return Ok{};
}

// Prepares the planned changes without writing them. Depending on tag and use they are staged in
// held_keys or as tree pages. An old IDX is passed over, since record_changed alters its list in
// memory and saves it.
Result<Ok> TableIndexes::stage(const std::vector<Change>& changes, uint32_t recno, bool append) {
    for (const Change& c : changes) {
        if (!c.file->pages) continue;
        // Exclusive use holds the changes of other tags and the keys
        // appends give unique ones.
        if (table_.exclusive_ && (!c.tag->header().unique() || (append && c.out.empty()))) {
            for (const IndexEntry& e : c.out) c.file->held_keys.stage(c.tag, e, false);
            for (const IndexEntry& e : c.in) c.file->held_keys.stage(c.tag, e, true);
            continue;
        }
        // On an append the record is not in the count yet: with 10 records and recno 11 the tree
        // has to accept 11.
        TagTree tree(*c.file->pages, c.tag->header_offset(), c.tag->header().key_length,
                     c.tag->pad(), std::max(table_.count_, recno));
        if (auto fault = tree.change_all(c.out, c.in)) {
            drop_staged();
            return tree_fault(c.file->path, c.tag->name(), *fault);
        }
    }
    return Ok{};
}

void TableIndexes::drop_staged() {
    for (auto& f : files_)
        if (f->pages) f->pages->drop_staged();
}

// Second half of a change, to be called once the record is written and check_change has succeeded.
// The parameters are unused because pending_ already holds the plan.
Result<Ok> TableIndexes::record_changed(uint32_t, std::string_view, std::string_view) {
    std::vector<Change> changes = std::move(pending_);
    pending_.clear();
    std::vector<File*> touched;
    for (Change& c : changes) {
        // Comes before the insertions below, which move entries out of the change.
        follow(c);
        // Entries in memory follow the tree. A tag not yet loaded needs nothing, as its later read
        // will find the change.
        if (c.tag->loaded()) {
            for (const IndexEntry& e : c.out) c.tag->order().remove(e);
            for (IndexEntry& e : c.in) c.tag->order().insert(std::move(e));
        }
        if (std::find(touched.begin(), touched.end(), c.file) == touched.end())
            touched.push_back(c.file);
    }
    for (File* f : touched) {
        f->held_keys.hold_staged();
        // An old IDX has no pages to write in part, so save writes it whole, through the lock that
        // take_locks left in file.lock.
        if (auto r = f->pages ? written(*f, f->pages->write_staged()) : save(*f); failed(r)) {
            release();
            return r;
        }
    }
    release();
    return Ok{};
}

// Asked before the table is rewritten, because afterwards each tag is rebuilt from the records,
// and one that cannot be computed would be lost. After a zap there are no records and so nothing
// to compute.
Result<Ok> TableIndexes::check_rewrite(bool zap) const {
    if (zap) return Ok{};
    for (const auto& f : files_)
        for (const auto& t : f->tags)
            if (!t->computable()) return t->refusal();
    return Ok{};
}

// Rebuilds the tags in memory after the records were renumbered or removed. The order stays set,
// but the place goes, as its record number may now mean another record. An empty table skips the
// computation, so even tags that cannot be computed come through.
Result<Ok> TableIndexes::reload_orders() {
    place_.reset();
    cursor_.reset();
    for (auto& f : files_) {
        // Every tag comes from the records.
        f->held_keys.clear();
        f->repeated.clear();
        for (auto& t : f->tags) {
            if (table_.count_ == 0) {
                t->load({});
            } else if (auto r = rebuild(*t); failed(r)) {
                return r;
            }
        }
    }
    return Ok{};
}

// The tags are all rebuilt before the first file is written, so a record that cannot be read
// leaves the files untouched.
Result<Ok> TableIndexes::table_rewritten() {
    if (auto r = reload_orders(); failed(r)) return r;
    for (auto& f : files_)
        if (auto r = save(*f); failed(r)) return r;
    return Ok{};
}

// Writes each index to a new file next to the old one and returns the pairs still to be put in
// place. If one fails, those written before it are removed. Once they are in place,
// files_installed attaches them.
Result<std::vector<files::Placement>> TableIndexes::written_beside() {
    std::vector<files::Placement> set;
    for (const auto& f : files_) {
        if (auto r = all_loaded(*f); failed(r)) {
            for (const files::Placement& p : set) (void)files::remove_file(p.from);
            return std::get<rt::Fault>(r);
        }
        auto bytes = bytes_of(*f);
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

// The entries come in record order and with repeated keys included. IndexOrder sorts them and, for
// a unique tag, drops the repeats.
Result<std::vector<IndexEntry>> TableIndexes::computed_entries(const IndexTag& tag) {
    std::vector<IndexEntry> out;
    out.reserve(table_.count_);
    auto walked = each_entry(tag, [&](IndexEntry& e) -> Result<bool> {
        out.push_back(std::move(e));
        return true;
    });
    if (auto* f = std::get_if<rt::Fault>(&walked)) return *f;
    return out;
}

// Changes the tag in memory alone; the file follows when the caller writes the result of bytes_of.
Result<Ok> TableIndexes::rebuild(IndexTag& tag) {
    if (!tag.computable()) return tag.refusal();
    auto entries = computed_entries(tag);
    if (auto* f = std::get_if<rt::Fault>(&entries)) return *f;
    tag.keep(
        IndexOrder(std::move(std::get<std::vector<IndexEntry>>(entries)), tag.header().unique()));
    return Ok{};
}

// Writes a file whole from the tags in memory. Afterwards the offsets in the File no longer fit,
// so the new bytes are parsed again to attach it.
Result<Ok> TableIndexes::save(File& file) {
    if (auto r = all_loaded(file); failed(r)) return r;
    auto bytes = bytes_of(file);
    if (auto* e = std::get_if<rt::Fault>(&bytes)) return *e;
    const std::string& written = std::get<std::string>(bytes);
    if (auto r = file.lock ? install_locked(file, written) : files::write_file(file.path, written);
        failed(r))
        return r;
    return attach_written(file, std::move(std::get<std::string>(bytes)));
}

// Replaces the file without a moment in which it is unlocked. A process waiting for the old file's
// lock then finds in file_lock that the path names another inode, and locks the new file instead.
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
    if (failed(r)) {
        (void)files::remove_file(fresh);
        return r;
    }
    // The old handle is let go here, when the new file is already in place and locked.
    file.lock = std::move(std::get<OsFile>(opened));
    return Ok{};
}

Result<Ok> TableIndexes::attach_written(File& file, std::string bytes) {
    auto written = file.compound ? IndexFile::parse_cdx(std::move(bytes))
                                 : IndexFile::parse_idx(std::move(bytes));
    if (auto* f = fault_of(written)) return damaged(file.path, f->text());
    return attach_pages(file, std::get<IndexFile>(written));
}

// Call this after the files of written_beside were put in place: until then the offsets and pages
// still describe the old files.
Result<Ok> TableIndexes::files_installed() {
    for (auto& f : files_) {
        auto read = files::read_file(f->path);
        if (auto* e = std::get_if<rt::Fault>(&read)) return *e;
        if (auto r = attach_written(*f, std::move(std::get<std::string>(read))); failed(r))
            return r;
    }
    return Ok{};
}

// Builds the file image from the entries in memory, so the tags must be loaded or rebuilt
// beforehand. An IDX has one tag, hence front().
Result<std::string> TableIndexes::bytes_of(const File& file) const {
    std::vector<TagContents> contents;
    for (const auto& t : file.tags)
        contents.push_back(
            {t->name(), t->header(), t->pad(), table_.count_, t->order().ascending()});
    auto bytes = file.compound ? build_cdx(contents) : build_idx(contents.front());
    if (auto* f = fault_of(bytes))
        return fault(err::kInvalidArgument, file.path,
                     "Index " + file.path + " cannot be written: " + f->reason);
    return std::move(std::get<std::string>(bytes));
}

// Creates either a separate IDX or a tag in the structural index, computes its entries from the
// records and makes it the current order. The tag is complete and checked before a file is
// touched, so a bad expression or a repeated candidate key leaves the files alone.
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
        if (!table_.exclusive_)
            return fault(err::kExclusiveNeeded, table_.path_, "File must be opened exclusively");
        path = structural_index_path(table_.path_);
        // An open structural index is extended. Otherwise a new one is started, and the safety
        // setting keeps it from overwriting a file that is there already.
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
    // A candidate tag carries both bits, so code that tests for unique covers it too.
    if (request.unique || request.candidate) h.options |= tag_option::kUnique;
    if (request.candidate) h.options |= tag_option::kCandidate;
    if (!request.for_expression.empty()) h.options |= tag_option::kForClause;
    if (!expressions_fit(h.key_expression, h.for_expression))
        return fault(err::kInvalidArgument, name,
                     "The expressions of tag " + name + " are too long");
    // The tag is tried out on record 1, or on a blank record if the table is empty.
    std::string sample = blank_record(table_.header_);
    if (table_.count_)
        if (auto r = table_.read_record(1, sample); failed(r)) return r;
    auto made = IndexTag::create(name, h, env_, sample);
    if (auto* f = std::get_if<rt::Fault>(&made)) return *f;
    auto tag = std::move(std::get<std::unique_ptr<IndexTag>>(made));
    auto entries = computed_entries(*tag);
    if (auto* f = std::get_if<rt::Fault>(&entries)) return *f;
    auto& list = std::get<std::vector<IndexEntry>>(entries);
    const size_t keys = list.size();
    tag->keep(IndexOrder(std::move(list), h.unique()));
    // IndexOrder has dropped the repeated keys by now, so a smaller size shows there were some: 5
    // entries computed and 4 kept means two records share a key. For a tag that is merely unique
    // that is allowed.
    if (request.candidate && tag->order().size() != keys)
        return fault(err::kUniqueIndexViolated, name,
                     "Uniqueness of index " + name + " is violated");

    // Taken now because the owning pointer is moved into a file below, and set_order at the end
    // still needs the name.
    IndexTag* made_tag = tag.get();
    if (file) {
        File* holder = nullptr;
        if (IndexTag* old = find(name, &holder); old && holder == file) {
            if (rt::settings().safety)
                return fault(err::kFileExists, name, "Tag " + name + " already exists");
            auto it = std::find_if(file->tags.begin(), file->tags.end(),
                                   [&](const auto& t) { return t.get() == old; });
            // The old tag is kept until the file is saved, so a failure can put it back in the
            // same position.
            std::unique_ptr<IndexTag> kept = std::move(*it);
            *it = std::move(tag);
            if (auto r = save(*file); failed(r)) {
                *it = std::move(kept);
                return r;
            }
            // The old tag is destroyed when this block ends, and order_ must not point to it then.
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
        // The file is written before the table's flag is set, so the flag does not announce an
        // index that could not be made.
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

// Closes the index files other than the structural one. Going backwards keeps the positions still
// to be visited unchanged when one is erased.
Result<Ok> TableIndexes::close_files() {
    for (size_t i = files_.size(); i-- > 0;) {
        if (files_[i]->structural) continue;
        // Changes held in memory would be lost with the File, so they are written first. If that
        // fails, the file stays open.
        if (auto r = write_held(*files_[i]); failed(r)) return r;
        for (const auto& t : files_[i]->tags)
            if (t.get() == order_) drop_order();
        files_.erase(files_.begin() + std::ptrdiff_t(i));
    }
    return Ok{};
}

// Clears the table's flag before the file goes, so a failure in between leaves a file without a
// flag rather than a flag without its file.
Result<Ok> TableIndexes::remove_file(size_t index) {
    File& f = *files_[index];
    if (f.structural)
        if (auto r = table_.set_index_flag(false); failed(r)) return r;
    // A file that is already gone counts as removed; just one that is still there makes this fail.
    if (auto r = files::remove_file(f.path); failed(r) && files::exists(f.path)) return r;
    for (const auto& t : f.tags)
        if (t.get() == order_) drop_order();
    files_.erase(files_.begin() + std::ptrdiff_t(index));
    return Ok{};
}

Result<Ok> TableIndexes::delete_tag(std::string_view name) {
    File* file = nullptr;
    IndexTag* tag = find(name, &file);
    // The tag of an IDX is the file itself and cannot be deleted singly, so it is reported as not
    // found.
    if (!tag || !file->compound)
        return fault(err::kTagNotFound, std::string(name),
                     "Index tag " + std::string(name) + " is not found");
    if (!table_.exclusive_)
        return fault(err::kExclusiveNeeded, table_.path_, "File must be opened exclusively");
    // Held changes are kept by tag, so they go into the trees while this tag is still in the list.
    if (auto r = put_held_keys(*file); failed(r)) return r;
    // A compound file is not left without tags: with its last one the whole file is removed, and
    // for the structural index the flag as well.
    if (file->tags.size() == 1) {
        auto at = std::find_if(files_.begin(), files_.end(),
                               [&](const auto& f) { return f.get() == file; });
        return remove_file(size_t(at - files_.begin()));
    }
    auto it = std::find_if(file->tags.begin(), file->tags.end(),
                           [&](const auto& t) { return t.get() == tag; });
    std::unique_ptr<IndexTag> kept = std::move(*it);
    file->tags.erase(it);
    if (auto r = save(*file); failed(r)) {
        // After a failed save the tag comes back at the end of the list, so its position may
        // differ from before.
        file->tags.push_back(std::move(kept));
        return r;
    }
    // The tag still exists through kept, so the comparison and drop_order come before it is
    // destroyed.
    if (order_ == tag) drop_order();
    return Ok{};
}

Result<Ok> TableIndexes::delete_all_tags() {
    if (!table_.exclusive_)
        return fault(err::kExclusiveNeeded, table_.path_, "File must be opened exclusively");
    if (!files_.empty() && files_.front()->structural) return remove_file(0);
    // A flag without its file (the table opened after a failed release).
    if (table_.header_.has_structural_index()) return table_.set_index_flag(false);
    return Ok{};
}

// Compares each file on disk with entries computed afresh from the records. It gathers problems as
// text instead of stopping, and an empty list means no difference was found. Changes still held in
// memory are not in the bytes it reads.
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
        // A differing number of tags is noted, and the tags that are open are still compared one
        // by one.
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
            // Sorted and, for a unique tag, reduced to one entry per key, so that the list has the
            // same form as the one in the file.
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
