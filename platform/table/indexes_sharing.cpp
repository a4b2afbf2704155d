// Shared use of the open indexes: the index files' locks and reading again
// what another process changed (see table_indexes.h).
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

Result<std::optional<OsFile>> TableIndexes::file_lock(const std::string& path,
                                                      bool for_change) const {
    if (table_.exclusive()) return std::optional<OsFile>{};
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
        if (!named || (named->device() == guard.device() && named->inode() == guard.inode()))
            return std::optional<OsFile>(std::move(guard));
    }
}

void TableIndexes::release() {
    planned_.clear();
    for (auto& f : files_) {
        f->held_keys.drop_staged();
        f->lock.reset();
        if (f->pages) {
            f->pages->drop_staged();
            f->pages->unlock();
        }
    }
}

Result<Ok> TableIndexes::take_locks() {
    if (table_.exclusive()) return Ok{};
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

Result<Ok> TableIndexes::refresh() {
    if (table_.exclusive()) return Ok{};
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

Result<Ok> TableIndexes::reload(File& file) {
    table_.refresh_count();  // under the lock this process holds
    // A writer whose page writes failed writes the file anew whole, its
    // tags' headers elsewhere.
    auto listed = read_compact_tags(file.pages->source(), file.compound);
    if (auto* f = fault_of(listed)) return damaged(file.path, f->text());
    take_header_offsets(file, std::get<std::vector<IndexTagInfo>>(listed));
    for (auto& t : file.tags)
        if (t->loaded())
            if (auto r = read_entries(file, *t); failed(r)) return r;
    if (order_file_ == &file) cursor_.reset();
    return Ok{};
}

}  // namespace table
