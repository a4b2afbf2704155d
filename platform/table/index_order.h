// One tag's keys in memory, sorted by key and then record number, with the
// changes that keep it current, each in logarithmic time. An entry is held
// once. Until its first change the order is the sorted array it was made
// from; the first change moves it into a tree that also counts positions.
#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/table/cdx_node.h"

namespace table {

class IndexOrder {
public:
    IndexOrder() = default;
    // Sorts; a unique order keeps the first record of each key.
    IndexOrder(std::vector<IndexEntry> entries, bool unique);

    size_t size() const { return in_tree_ ? entries_.size() : sorted_.size(); }
    bool unique() const { return unique_; }
    // The entry at an ascending position, 0 first.
    const IndexEntry& at(size_t position) const;
    // How many entries come before e.
    size_t rank(const IndexEntry& e) const;
    // The entries ascending, as the file keeps them.
    std::vector<IndexEntry> ascending() const;
    // The first entry of key, none when no entry has it.
    std::optional<IndexEntry> first_of(const std::string& key) const;

    // A unique order refuses a second record of a key (false).
    bool insert(IndexEntry e);
    bool remove(const IndexEntry& e);

private:
    using Tree =
        __gnu_pbds::tree<IndexEntry, __gnu_pbds::null_type, std::less<IndexEntry>,
                         __gnu_pbds::rb_tree_tag, __gnu_pbds::tree_order_statistics_node_update>;
    void make_tree();

    std::vector<IndexEntry> sorted_;  // the entries until the first change
    Tree entries_;                    // the entries from then on
    bool in_tree_ = false;
    bool unique_ = false;
};

// The first difference between the keys a tag holds and the keys computed
// from its records, both ascending; nullopt when they agree in order and count.
std::optional<std::string> first_difference(const std::vector<IndexEntry>& held,
                                            const std::vector<IndexEntry>& computed);

}  // namespace table
