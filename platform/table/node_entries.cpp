// The entries of one index node (see node_entries.h).
#include "platform/table/node_entries.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace table {

NodeEntries::NodeEntries(size_t key_length, std::span<const IndexEntry> entries)
    : width_(key_length) {
    reserve(entries.size());
    for (const IndexEntry& e : entries) push_back(e);
}

std::vector<IndexEntry> NodeEntries::list() const {
    std::vector<IndexEntry> out;
    out.reserve(size());
    for (size_t i = 0; i < size(); ++i) out.push_back(entry(i));
    return out;
}

// Looks at every entry for the exact highest number, since bound_ is only an upper limit: erase
// does not lower it.
uint32_t NodeEntries::most_recno() const {
    uint32_t most = 0;
    for (size_t i = 0; i < count_; ++i) most = std::max(most, recno(i));
    return most;
}

void NodeEntries::reserve(size_t n) {
    data_.reserve(n * stride());
}

void NodeEntries::push_back(std::string_view key, uint32_t recno) {
    assert(key.size() == width_);
    // Each entry has to fill exactly one stride, or all later ones would be read from the wrong
    // place. Where asserts are off, a long key is cut and a short one filled with zeros.
    const size_t take = std::min(key.size(), width_);
    const size_t at = data_.size();
    data_.append(key.data(), take);
    // Also makes the room that put_recno then writes into.
    data_.append(stride() - take, '\0');
    put_recno(at + width_, recno);
    bound_ = std::max(bound_, recno);
    ++count_;
}

// Every byte is pad, those of the record numbers too, so the entries count in size before any real
// key or number is set.
NodeEntries NodeEntries::padded(size_t key_length, size_t count, char pad) {
    NodeEntries n(key_length);
    n.data_.assign(count * n.stride(), pad);
    n.count_ = count;
    return n;
}

// Needs from <= to <= other.size(): the string would quietly copy less for a larger to, while
// count_ still grew by to - from.
void NodeEntries::append(const NodeEntries& other, size_t from, size_t to) {
    assert(other.width_ == width_);
    data_.append(other.data_, from * stride(), (to - from) * stride());
    count_ += to - from;
    // Takes the bound of all of other, even for a part: copying only record 3 out of 3 and 90
    // gives 90.
    bound_ = std::max(bound_, other.bound_);
}

// The caller picks the place that keeps the order; at equal to the count appends.
void NodeEntries::insert(size_t at, const IndexEntry& e) {
    NodeEntries one(width_);
    one.push_back(e);
    data_.insert(at * stride(), one.data_);
    ++count_;
    bound_ = std::max(bound_, e.recno);
}

void NodeEntries::erase(size_t at) {
    data_.erase(at * stride(), stride());
    --count_;
}

NodeEntries NodeEntries::part(size_t from, size_t to) const {
    NodeEntries p(width_);
    p.append(*this, from, to);
    return p;
}

}  // namespace table
