// The keys of appended records that an exclusive table holds back, by tag,
// to be put into each tag's tree together: a leaf is then changed once for
// all the keys that go into it. An append stages its keys; they are held
// when the append is done and dropped when it fails.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/table/cdx_node.h"

namespace table {

class IndexTag;

class HeldKeys {
public:
    void stage(const IndexTag* tag, IndexEntry e);
    void hold_staged();
    void drop_staged() { staged_.clear(); }
    size_t size() const { return size_; }
    // The first entry of key held for tag.
    std::optional<IndexEntry> first_of(const IndexTag* tag, const std::string& key) const;
    // The entries held for tag in ascending order, no longer held.
    std::vector<IndexEntry> take(const IndexTag* tag);
    void clear();

private:
    std::map<const IndexTag*, std::set<IndexEntry>> held_;
    std::vector<std::pair<const IndexTag*, IndexEntry>> staged_;
    size_t size_ = 0;
};

}  // namespace table
