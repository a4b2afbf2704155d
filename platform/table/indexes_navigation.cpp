// Navigation and seek in the current order of the open indexes (see
// table_indexes.h).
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

// The first match in the order of the open files wins, so a tag of the same name in a later file
// is not reached. The owner is set only on a match and otherwise left as it was.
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
            // An empty name in the header is reported as MACHINE.
            std::string collation = h.collation_name();
            out.push_back({t->name(), f->path, f->structural, h.key_expression, h.for_expression,
                           h.descending, h.unique(), h.candidate(),
                           collation.empty() ? "MACHINE" : collation});
        }
    return out;
}

// The place and the cursor belong to one order and must go with it. descending_ may stay, since
// set_order sets it again along with the next order.
void TableIndexes::drop_order() {
    order_ = nullptr;
    order_file_ = nullptr;
    place_.reset();
    cursor_.reset();
}

// The old order is dropped before the lookup, so an unknown name leaves the table with no order,
// just as an empty name does.
Result<Ok> TableIndexes::set_order(std::string_view name, std::optional<bool> descending) {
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
    // A direction given by the caller overrides the tag's own.
    descending_ = descending.value_or(t->header().descending);
    return Ok{};
}

// Files held in memory without pages add nothing to the sum.
uint64_t TableIndexes::pages_read() const {
    uint64_t read = 0;
    for (const auto& f : files_)
        if (f->pages) read += f->pages->reads();
    return read;
}

// The common path of every move: bring the file up to date, lock it if needed, make a cursor if
// there is none, run the move and let land() judge the result. An order must be set, as
// order_file_ is used without a test.
Result<std::optional<uint32_t>> TableIndexes::navigate(
    const std::function<Parsed<bool>(OrderCursor&)>& move) {
    File& file = *order_file_;
    if (auto r = usable(file); failed(r)) return std::get<rt::Fault>(r);
    // Held keys must be in the tree before the cursor walks it, or the move would miss them. This
    // may drop the cursor, so it comes before the test for one.
    if (auto r = put_held_keys(file); failed(r)) return std::get<rt::Fault>(r);
    // Only a lock taken here is released here; one that a caller already holds is left alone.
    const bool lock = !table_.exclusive() && file.pages && !file.pages->locked();
    if (lock) {
        if (auto r = file.pages->lock(); failed(r)) return std::get<rt::Fault>(r);
        // Asked only under the lock, when other processes can no longer change the file between
        // this test and the move.
        if (file.pages->changed_elsewhere())
            if (auto r = reload(file); failed(r)) {
                file.pages->unlock();
                return std::get<rt::Fault>(r);
            }
    }
    // The direction is fixed when the cursor is made, so a new direction needs a new cursor;
    // set_order sees to that by dropping the old one.
    if (!cursor_) {
        std::unique_ptr<EntryCursor> entries;
        if (file.pages)
            entries = std::make_unique<PageCursor>(*file.pages, order_->header_offset(),
                                                   order_->header().key_length, order_->pad());
        else
            entries = std::make_unique<MemoryCursor>(order_->order());
        cursor_ = std::make_unique<OrderCursor>(std::move(entries), descending_);
    }
    // The result is kept until after the unlock, so a failed move releases the lock too.
    auto landed = land(move(*cursor_));
    if (lock) file.pages->unlock();
    return landed;
}

// Turns a cursor's move into a record number. Running off either end gives an empty result and
// leaves place_ alone, so a later step can still start from the last good entry.
Result<std::optional<uint32_t>> TableIndexes::land(Parsed<bool> moved) {
    if (auto* f = fault_of(moved)) {
        cursor_.reset();
        return damaged(order_file_->path, "tag " + order_->name() + ", " + f->text());
    }
    if (!std::get<bool>(moved)) return std::optional<uint32_t>{};
    const uint32_t recno = cursor_->entry().recno;
    // Another process may have appended the record since the count was read.
    if (recno > table_.count() && !table_.exclusive()) table_.refresh_count();
    // Valid numbers run from 1 to the count. With a count of 50, an entry for record 51 is damage
    // in exclusive use; in shared use it passes if the refreshed count is 51 or more.
    if (recno == 0 || recno > table_.count()) {
        cursor_.reset();
        return damaged(order_file_->path, "tag " + order_->name() + " holds record " +
                                              std::to_string(recno) + " of " +
                                              std::to_string(table_.count()));
    }
    place_ = cursor_->entry();
    return std::optional<uint32_t>(recno);
}

Result<std::optional<uint32_t>> TableIndexes::top(bool bottom) {
    return navigate([&](OrderCursor& c) { return c.top(bottom); });
}

// The place, not the cursor, says where the step starts. With no place, a step of 1 lands on the
// first entry and a step of -1 on the last.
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

Result<std::optional<uint32_t>> TableIndexes::step_from(uint32_t recno, std::string_view record,
                                                        int step) {
    // The place already holds this record's entry, so no key has to be computed.
    if (place_ && place_->recno == recno) return this->step(step);
    // When the key cannot be computed from the record, the entry is searched for by number, which
    // may read the whole order.
    if (!order_->computable())
        return navigate([&](OrderCursor& c) -> Parsed<bool> {
            // The record's entry looked for from the top; not found, the
            // cursor stands past the bottom.
            for (auto on = c.top(false);; on = c.step(1)) {
                if (fault_of(on) || !std::get<bool>(on)) return on;
                if (c.entry().recno == recno) return c.step(step);
            }
        });
    auto e = entry_at(*order_, recno, record, false);
    if (auto* f = std::get_if<rt::Fault>(&e)) return *f;
    // Relies on entry_at giving an entry whenever it gives no fault; the optional is not tested.
    const IndexEntry entry = **std::get_if<std::optional<IndexEntry>>(&e);
    return navigate([&](OrderCursor& c) { return c.step_from(entry, step); });
}

// Keeps the place on a record whose key changes. If the place is record 7 under key A and the key
// becomes M, the place moves to M and the next step goes on from there.
void TableIndexes::follow(const Change& c) {
    if (c.tag != order_) return;
    cursor_.reset();
    // Out of the order (a FOR filter) the place is where the entry stood.
    if (place_ && c.before && c.after && *c.before == *place_) place_ = *c.after;
}

// found tells whether the key matched, recno where the pointer lands. A miss gives no record
// unless near is set, and then the one the cursor stopped on, if any.
Result<TableIndexes::Seek> TableIndexes::seek(const rt::Value& key, bool exact, bool near) {
    if (!order_) return fault(err::kNoIndexOrder, {}, "Table has no index order set");
    auto k = order_->sought_key(key, table_.codepage());
    if (auto* f = std::get_if<rt::Fault>(&k)) return *f;
    Seek hit;
    hit.sought = std::get<std::string>(k);
    auto landed = navigate([&](OrderCursor& c) -> Parsed<bool> {
        auto s = c.seek(hit.sought, exact, order_->pad(), order_->header().key_length);
        if (auto* f = fault_of(s)) return *f;
        hit.found = std::get<SeekResult>(s).found;
        // Returning false on a plain miss makes land() keep the old place although the cursor has
        // moved; step() notices the difference and goes back.
        return hit.found || near ? std::get<SeekResult>(s).on : false;
    });
    if (auto* f = std::get_if<rt::Fault>(&landed)) return *f;
    hit.recno = std::get<std::optional<uint32_t>>(landed);
    return hit;
}

// Tests the entry at the place, so there must be one. Without exact, a leading part is enough: SMI
// matches SMITH, and an empty key matches everything.
bool TableIndexes::matches(const std::string& sought, bool exact) const {
    const std::string& key = place_->key;
    if (!exact) return key.compare(0, sought.size(), sought) == 0;
    std::string padded = sought;
    // Stored keys are filled to full length, so SMITH sought in a key of 8 gets three pad
    // characters before the comparison.
    padded.resize(key.size(), order_->pad());
    return key == padded;
}

}  // namespace table
