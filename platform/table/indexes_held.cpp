// Making planned key changes: staged for a change, held in exclusive use,
// and written, with a failed write mended (see table_indexes.h).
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

// Key changes held back before they are made in the trees, and how many of
// them are made at a time.
constexpr size_t kHeldKeys = 65536;
// Removals and additions count together, so 600 changes of one tag go into its tree as parts of
// 256, 256 and 88.
constexpr size_t kHeldPart = 256;

// A change of a tag's tree refused: the file full, else damaged.
rt::Fault tree_fault(const std::string& path, const std::string& tag, const IndexFault& f,
                     const std::string& more = {}) {
    if (f.full) return fault(err::kDiskFull, path, "Index " + path + " would exceed 4 GB");
    return damaged(path, "tag " + tag + ", " + f.text() + more);
}

}  // namespace

// One file is enough to answer true, either by its pages or by reaching 65536 held keys. Files
// without pages don't count, as put_held_keys has nothing to do for them.
bool TableIndexes::held_full() const {
    return std::any_of(files_.begin(), files_.end(), [](const auto& f) {
        return f->pages && (f->pages->held_full() || f->held_keys.size() >= kHeldKeys);
    });
}

// Stops at the first file that fails; the files after it keep what they hold.
Result<Ok> TableIndexes::write_held() {
    for (auto& f : files_)
        if (auto r = write_held(*f); failed(r)) return r;
    return Ok{};
}

// Key changes still in held_keys are not touched here, so they reach the disk only if write_held
// ran first.
Result<Ok> TableIndexes::sync() {
    for (auto& f : files_)
        if (f->pages)
            if (auto r = f->pages->sync(); failed(r)) return r;
    return Ok{};
}

// Keys go first, because putting them into the trees changes pages that the second step then has
// to write.
Result<Ok> TableIndexes::write_held(File& file) {
    if (!file.pages) return Ok{};
    if (auto r = put_held_keys(file); failed(r)) return r;
    return written(file, file.pages->write_held());
}

// Gives back the fault that written() stored when a file could neither be written nor rebuilt.
Result<Ok> TableIndexes::usable(const File& file) const {
    if (file.unusable) return *file.unusable;
    return Ok{};
}

// Lets success through untouched. On a fault it rebuilds the tags and rewrites the file, yet still
// returns the first fault with the outcome added to its message. Callers therefore see a failure
// even when the index was mended; only file.unusable tells the two cases apart. put_held_keys also
// passes in a full tree's fault to get the same rebuild.
Result<Ok> TableIndexes::written(File& file, Result<Ok> write) {
    auto* why = std::get_if<rt::Fault>(&write);
    if (!why) return write;
    if (why->message.empty()) why->message = rt::standard_message(why->number, why->parameter);
    // Held changes belong to the trees being replaced; if kept, they would later be applied on top
    // of the rebuilt ones.
    file.held_keys.clear();
    file.repeated.clear();
    // The cursor may stand on pages that are about to be replaced; navigate makes another when it
    // finds none.
    if (order_file_ == &file) cursor_.reset();
    Result<Ok> r = Ok{};
    for (auto& t : file.tags)
        if (!failed(r)) r = rebuild(*t);
    Result<std::string> bytes =
        failed(r) ? Result<std::string>(std::get<rt::Fault>(r)) : bytes_of(file);
    if (auto* b = std::get_if<std::string>(&bytes)) {
        // Parsing has to come before the rewrite, which is handed the bytes by move.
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
    // Stored before the message grows below, so later uses report why the write failed, while this
    // call's fault also tells why the rebuild did.
    file.unusable = damaged(file.path, "its pages could not be written (" + why->message + ")");
    why->message += " (index " + file.path +
                    " could not be written anew: " + std::get<rt::Fault>(r).message +
                    "; it is unusable until it is re-created)";
    return write;
}

// Merges each tag's held removals and additions into its tree, part by part. With unique_only the
// other tags' changes stay held. The merge relies on both lists being in ascending order.
Result<Ok> TableIndexes::put_held_keys(File& file, bool unique_only) {
    if (!file.pages || file.held_keys.size() == 0) return Ok{};
    for (auto& t : file.tags) {
        if (unique_only && !t->header().unique()) continue;
        const HeldKeys::Changes held = file.held_keys.take(t.get());
        if (held.out.empty() && held.in.empty()) continue;
        // The bound given to the tree must cover held entries numbered above the record count:
        // with 100 records counted and an entry for record 103, it is 103.
        uint32_t most = table_.count();
        for (const IndexEntry& e : held.in) most = std::max(most, e.recno);
        TagTree tree(*file.pages, t->header_offset(), t->header().key_length, t->pad(), most);
        // A part at a time, its pages held and written as they fill, so that
        // the pages in memory stay bounded.
        const std::span<const IndexEntry> out(held.out), in(held.in);
        for (size_t o = 0, i = 0; o < out.size() || i < in.size();) {
            size_t o_end = o, i_end = i;
            // Finds where this part ends in both lists by walking them as one. With removals A, D
            // and additions B, C, a part of three would take A, B, C and leave D to the next. On a
            // tie the addition goes first.
            for (size_t n = 0; n < kHeldPart && (o_end < out.size() || i_end < in.size()); ++n) {
                if (i_end == in.size() || (o_end < out.size() && out[o_end] < in[i_end]))
                    ++o_end;
                else
                    ++i_end;
            }
            // A refusal drops only the pages staged for this part; earlier parts have already gone
            // through write_staged.
            if (auto f = tree.change_all(out.subspan(o, o_end - o), in.subspan(i, i_end - i))) {
                file.pages->drop_staged();
                // A full file is written anew whole, smaller; its keys are kept.
                if (f->full) return written(file, tree_fault(file.path, t->name(), *f));
                // Counted from the start of the refused part: if the second part of 600 changes
                // fails, 344 are reported as left out.
                const size_t left = out.size() - o + in.size() - i;
                return tree_fault(file.path, t->name(), *f,
                                  " (" + std::to_string(left) + " key changes are not in it)");
            }
            if (auto r = written(file, file.pages->write_staged()); failed(r)) return r;
            if (file.pages->held_full())
                if (auto r = written(file, file.pages->write_held()); failed(r)) return r;
            // The positions move on only once the part's pages went through without a fault.
            o = o_end;
            i = i_end;
        }
    }
    // Changed pages may no longer match where the cursor stood.
    if (order_file_ == &file) cursor_.reset();
    return Ok{};
}

// Comes before record_changed, which carries out the plan. On success it returns without calling
// release(), so the locks taken here last until record_changed ends; on failure they are let go at
// once.
Result<Ok> TableIndexes::check_change(uint32_t recno, std::string_view before,
                                      std::string_view after) {
    // Clears what an earlier check left behind when no record_changed followed it.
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

// Each change takes one of two ways: into held_keys as a staged key, or into the tree as staged
// pages. Neither is final until record_changed calls hold_staged and write_staged.
Result<Ok> TableIndexes::stage(const std::vector<Change>& changes, uint32_t recno, bool append) {
    for (const Change& c : changes) {
        if (!c.file->pages) continue;
        // Exclusive use holds the changes of other tags and the keys
        // appends give unique ones.
        if (table_.exclusive() && (!c.tag->header().unique() || (append && c.out.empty()))) {
            for (const IndexEntry& e : c.out) c.file->held_keys.stage(c.tag, e, false);
            for (const IndexEntry& e : c.in) c.file->held_keys.stage(c.tag, e, true);
            continue;
        }
        // An appended record may not be in the count yet: with 10 records and an append of record
        // 11, the bound is 11.
        TagTree tree(*c.file->pages, c.tag->header_offset(), c.tag->header().key_length,
                     c.tag->pad(), std::max(table_.count(), recno));
        if (auto fault = tree.change_all(c.out, c.in)) {
            // Takes back the pages staged in the other files too, so that one refused tree does
            // not leave the rest with half of the record's change.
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

// Works from planned_ alone and ignores its arguments. The plan is moved out first, so it cannot
// be carried out twice.
Result<Ok> TableIndexes::record_changed(uint32_t, std::string_view, std::string_view) {
    std::vector<Change> changes = std::move(planned_);
    planned_.clear();
    std::vector<File*> touched;
    for (Change& c : changes) {
        // Must precede the edits below: it drops the cursor, which may be walking the very
        // in-memory order they alter.
        follow(c);
        if (c.tag->loaded()) {
            for (const IndexEntry& e : c.out) c.tag->order().remove(e);
            for (IndexEntry& e : c.in) c.tag->order().insert(std::move(e));
        }
        // A file with several changed tags is listed once and so written once.
        if (std::find(touched.begin(), touched.end(), c.file) == touched.end())
            touched.push_back(c.file);
    }
    for (File* f : touched) {
        // Staged keys become held ones here, while staged pages are written; a file without pages
        // goes through save() instead.
        f->held_keys.hold_staged();
        if (auto r = f->pages ? written(*f, f->pages->write_staged()) : save(*f); failed(r)) {
            release();
            return r;
        }
    }
    release();
    return Ok{};
}

}  // namespace table
