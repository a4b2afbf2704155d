// The key changes an exclusive table holds back, by tag, to be made in each
// tag's tree together: a leaf is then changed once for all the entries that
// go into it or leave it. A change stages its entries; they are held when
// the change is done and dropped when it fails. An entry held to go in and
// then to leave (or the other way round) cancels out.
//
// Entries are held in the order they come and sorted when taken; a tag whose
// held entries are looked up keeps them sorted from then on as well.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/table/node_entries.h"

namespace table {

class IndexTag;

class HeldKeys {
public:
    void stage(const IndexTag* tag, IndexEntry e, bool in);
    void hold_staged();
    void drop_staged() { staged_.clear(); }
    // The entries held, those that cancel out included.
    size_t size() const { return size_; }
    // The first entry of key held to go into tag.
    std::optional<IndexEntry> first_of(const IndexTag* tag, const std::string& key);
    struct Changes {
        std::vector<IndexEntry> out, in;  // each in ascending order
    };
    // What is held for tag, no longer held.
    Changes take(const IndexTag* tag);
    void clear();

private:
    struct Held {
        std::vector<IndexEntry> out, in;  // as they came
        // Once looked up: the same, sorted.
        std::optional<std::multiset<IndexEntry>> sorted_out, sorted_in;
    };
    std::map<const IndexTag*, Held> held_;
    std::vector<std::tuple<const IndexTag*, IndexEntry, bool>> staged_;
    size_t size_ = 0;
};

}  // namespace table
