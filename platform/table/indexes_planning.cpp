// Planning the key changes of a record change, with the holders of the keys
// of unique and candidate tags (see table_indexes.h).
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

// The tag works out its entry from env_, so the record has to be set there first. env_ stays on
// that record afterwards, and a walk by each_entry moves it on from record to record.
Result<std::optional<IndexEntry>> TableIndexes::entry_at(const IndexTag& tag, uint32_t recno,
                                                         std::string_view record, bool with_for) {
    env_.set_record(recno, record);
    return tag.entry_of(env_, recno, with_for);
}

// An empty before stands for a new record. The changes of all tags are collected and checked first
// and planned in a second loop, so a refusal or a violated candidate key returns before plan has
// added to any file's repeated keys.
Result<Ok> TableIndexes::collect_changes(uint32_t recno, std::string_view before,
                                         std::string_view after) {
    for (auto& f : files_)
        for (auto& t : f->tags) {
            // Without evaluation there is no telling whether the entry changes, so any difference
            // in the record is refused and an identical record passes.
            if (!t->evaluable()) {
                if (before != after) return t->refusal();
                continue;
            }
            if (!before.empty()) {
                // Equal deciding bytes spare evaluating the tag twice. Without such bytes the
                // entries themselves are compared below.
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
            // Asked only once the entry is known to change, so a tag that is not computable still
            // lets through changes that leave its entry alone.
            if (!t->computable()) return t->refusal();
            // The key is looked up only when it is new to this record, so a holder found here is
            // another record.
            if (t->header().candidate() && a && (!b || b->key != a->key)) {
                auto h = holder(*f, *t, a->key);
                if (auto* e = std::get_if<rt::Fault>(&h)) return *e;
                if (std::get<std::optional<IndexEntry>>(h))
                    return fault(err::kUniqueIndexViolated, t->name(),
                                 "Uniqueness of index " + t->name() + " is violated");
            }
            planned_.push_back({t.get(), f.get(), std::move(b), std::move(a), {}, {}});
        }
    for (Change& c : planned_)
        if (auto r = plan(c, recno); failed(r)) return r;
    return stage(planned_, recno, before.empty());
}

// Turns a change of one record's entry into the entries that leave the tree and those that enter
// it. A tag that is not unique just swaps the two. A unique one lists the lowest record of each
// key: if records 3 and 7 share key A and record 3 moves to B, (A,3) goes out and (A,7) comes in.
Result<Ok> TableIndexes::plan(Change& c, uint32_t recno) {
    if (!c.tag->header().unique()) {
        if (c.before) c.out.push_back(*c.before);
        if (c.after) c.in.push_back(*c.after);
        return Ok{};
    }
    auto before = c.before ? holder(*c.file, *c.tag, c.before->key)
                           : Result<std::optional<IndexEntry>>(std::nullopt);
    if (auto* e = std::get_if<rt::Fault>(&before)) return *e;
    // When another record holds the old key, this record's entry was never in the tree and there
    // is nothing to take out.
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
        // The key now has two records. This is noted only if the tag's set was already built;
        // otherwise repeated_keys finds it in its walk when the set is first needed.
        if (h && h->recno != recno)
            if (auto keys = c.file->repeated.find(c.tag); keys != c.file->repeated.end())
                keys->second.insert(c.after->key);
        // For record 3 taking key B: with no holder (B,3) goes in, with holder 5 it replaces
        // (B,5), and with holder 2 the tree stays as it is.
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

// Gives the lowest record listed under the key, or nothing. A file without pages answers from the
// tag's order in memory; one with pages needs both its tree and its held keys asked, since either
// may have the lower record.
Result<std::optional<IndexEntry>> TableIndexes::holder(File& file, const IndexTag& tag,
                                                       const std::string& key) {
    if (!file.pages) return tag.order().first_of(key);
    TagTree tree(*file.pages, tag.header_offset(), tag.header().key_length, tag.pad(),
                 table_.count());
    auto first = tree.first_of(key);
    if (auto* f = fault_of(first))
        return damaged(file.path, "tag " + tag.name() + ", " + f->text());
    auto& in_tree = std::get<std::optional<IndexEntry>>(first);
    auto held = file.held_keys.first_of(&tag, key);
    // With record 9 in the tree and 4 among the held keys, 4 is the holder.
    if (held && (!in_tree || held->recno < in_tree->recno)) return held;
    return in_tree;
}

// Finds the record that takes over a unique key when recno gives it up. In exclusive use the set
// of repeated keys saves reading the whole table for a key that has no second record.
Result<std::optional<IndexEntry>> TableIndexes::successor(File& file, const IndexTag& tag,
                                                          const std::string& key, uint32_t recno) {
    // In shared use another process may give any key to a second record.
    if (!table_.exclusive()) return other_holder(tag, key, recno);
    auto keys = repeated_keys(file, tag);
    if (auto* e = std::get_if<rt::Fault>(&keys)) return *e;
    std::set<std::string>& repeated = *std::get<std::set<std::string>*>(keys);
    if (!repeated.count(key)) return std::optional<IndexEntry>{};
    auto other = other_holder(tag, key, recno);
    // The walk found no other record, so later calls for this key can skip it. A key left in the
    // set too long costs only a walk, while a missing one would lose the successor.
    if (auto* o = std::get_if<std::optional<IndexEntry>>(&other); o && !*o) repeated.erase(key);
    return other;
}

// Builds the tag's set on first use, at the cost of a walk over the table with a holder lookup for
// each entry.
Result<std::set<std::string>*> TableIndexes::repeated_keys(File& file, const IndexTag& tag) {
    if (auto it = file.repeated.find(&tag); it != file.repeated.end()) return &it->second;
    std::set<std::string> keys;
    auto walked = each_entry(tag, [&](IndexEntry& e) -> Result<bool> {
        auto h = holder(file, tag, e.key);
        if (auto* f = std::get_if<rt::Fault>(&h)) return *f;
        const auto& held = std::get<std::optional<IndexEntry>>(h);
        // With records 2 and 5 under one key the holder is 2, so the key is added when the walk
        // reaches 5.
        if (held && held->recno != e.recno) keys.insert(std::move(e.key));
        return true;
    });
    if (auto* f = std::get_if<rt::Fault>(&walked)) return *f;
    // Stored only after a complete walk, so a fault leaves no partial set behind for later calls.
    return &(file.repeated[&tag] = std::move(keys));
}

// The walk goes up by record number and stops at the first match, so the result is the lowest
// record other than recno with this key.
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

// Calls each for the entries of the table's records in ascending record order, computed from the
// records and not read from the index. A false from it ends the walk without a fault; a fault ends
// it and is passed on.
Result<Ok> TableIndexes::each_entry(const IndexTag& tag,
                                    const std::function<Result<bool>(IndexEntry&)>& each) {
    std::string record;
    for (uint32_t n = 1; n <= table_.count(); ++n) {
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

}  // namespace table
