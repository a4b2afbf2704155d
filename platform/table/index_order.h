// One tag's keys in memory, kept sorted by key and then record number in a
// tree that also counts positions, with the operations an order needs: seek
// under the exact and near settings, positions for navigation in ascending
// or descending order, and the changes that keep it current, each in
// logarithmic time. Positions count in the order's own direction, 0 first;
// size() is the end (end of file). An entry is held once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include "platform/table/cdx_node.h"

namespace table {

struct SeekResult {
    bool found = false;
    size_t position = 0;  // where the pointer stands: the match, the near key, or size()
};

class IndexOrder {
public:
    IndexOrder() = default;
    // Sorts; a unique order keeps the first record of each key.
    IndexOrder(std::vector<IndexEntry> entries, bool descending, bool unique);

    size_t size() const { return entries_.size(); }
    bool descending() const { return descending_; }
    // The direction of navigation; the entries stay ascending.
    void set_descending(bool descending) { descending_ = descending; }
    bool unique() const { return unique_; }
    const IndexEntry& at(size_t position) const;
    // The entries ascending, as the file keeps them.
    std::vector<IndexEntry> ascending() const;
    // The first entry of key, none when no entry has it.
    std::optional<IndexEntry> first_of(const std::string& key) const;

    // The first entry in this order whose key begins with key (exact: whose
    // key equals key padded to the key length with pad). On a miss the
    // position is the next key in this order when near, else size().
    SeekResult seek(std::string_view key, bool exact, bool near, char pad) const;
    // The position of a record's entry, nullopt when it has none.
    std::optional<size_t> position_of(const IndexEntry& e) const;
    // The first position whose entry is e or comes after it in this order.
    size_t next_position(const IndexEntry& e) const;
    // The position of the first entry of record recno, size() when none; a
    // search through every entry.
    size_t position_of_record(uint32_t recno) const;
    // Entries looked at by seeks and position searches so far.
    uint64_t examined() const { return examined_; }

    // A unique order refuses a second record of a key (false).
    bool insert(IndexEntry e);
    bool remove(const IndexEntry& e);

private:
    using Tree = __gnu_pbds::tree<IndexEntry, __gnu_pbds::null_type, std::less<IndexEntry>,
                                  __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    size_t to_order(size_t ascending_index) const;
    // How many entries come before e (ascending), counted as its depth.
    size_t rank(const IndexEntry& e) const;
    Tree entries_;
    mutable uint64_t examined_ = 0;
    bool descending_ = false;
    bool unique_ = false;
};

// The first difference between the keys a tag holds and the keys computed
// from its records, both ascending; nullopt when they agree in order and count.
std::optional<std::string> first_difference(const std::vector<IndexEntry>& held,
                                            const std::vector<IndexEntry>& computed);

}  // namespace table
