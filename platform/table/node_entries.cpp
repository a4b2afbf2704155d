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

void NodeEntries::reserve(size_t n) {
    keys_.reserve(n * width_);
    recnos_.reserve(n);
}

void NodeEntries::push_back(std::string_view key, uint32_t recno) {
    assert(key.size() == width_);
    const size_t take = std::min(key.size(), width_);
    keys_.append(key.data(), take);
    keys_.append(width_ - take, '\0');
    recnos_.push_back(recno);
}

void NodeEntries::push_packed(size_t dup, std::string_view stored, char pad, uint32_t recno) {
    assert(dup + stored.size() <= width_ && (dup == 0 || !empty()));
    const size_t at = keys_.size();
    keys_.append(width_, pad);
    char* key = keys_.data() + at;
    if (dup > 0) std::memcpy(key, key - width_, dup);
    std::memcpy(key + dup, stored.data(), stored.size());
    recnos_.push_back(recno);
}

void NodeEntries::append(const NodeEntries& other, size_t from, size_t to) {
    assert(other.width_ == width_);
    keys_.append(other.keys_, from * width_, (to - from) * width_);
    recnos_.insert(recnos_.end(), other.recnos_.begin() + std::ptrdiff_t(from),
                   other.recnos_.begin() + std::ptrdiff_t(to));
}

void NodeEntries::insert(size_t at, const IndexEntry& e) {
    assert(e.key.size() == width_);
    const size_t take = std::min(e.key.size(), width_);
    keys_.insert(at * width_, e.key, 0, take);
    keys_.insert(at * width_ + take, width_ - take, '\0');
    recnos_.insert(recnos_.begin() + std::ptrdiff_t(at), e.recno);
}

void NodeEntries::erase(size_t at) {
    keys_.erase(at * width_, width_);
    recnos_.erase(recnos_.begin() + std::ptrdiff_t(at));
}

NodeEntries NodeEntries::part(size_t from, size_t to) const {
    NodeEntries p(width_);
    p.append(*this, from, to);
    return p;
}

}  // namespace table
