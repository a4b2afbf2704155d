// The entries of one index node: keys of the tree's key length side by side
// in one buffer, each with its record number, in ascending order. A node is
// read, copied and changed without a string per key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace table {

struct IndexEntry {
    std::string key;
    uint32_t recno = 0;
    auto operator<=>(const IndexEntry&) const = default;
};

class NodeEntries {
public:
    NodeEntries() = default;
    explicit NodeEntries(size_t key_length, std::span<const IndexEntry> entries = {});

    size_t size() const { return recnos_.size(); }
    bool empty() const { return recnos_.empty(); }
    size_t key_length() const { return width_; }
    std::string_view key(size_t i) const { return {keys_.data() + i * width_, width_}; }
    uint32_t recno(size_t i) const { return recnos_[i]; }
    IndexEntry entry(size_t i) const { return {std::string(key(i)), recnos_[i]}; }
    IndexEntry back() const { return entry(size() - 1); }
    // Entry i against e: below zero when it sorts before.
    int compare(size_t i, const IndexEntry& e) const {
        const size_t n = std::min(width_, e.key.size());
        if (const int c = n ? std::memcmp(keys_.data() + i * width_, e.key.data(), n) : 0) return c;
        if (width_ != e.key.size()) return width_ < e.key.size() ? -1 : 1;
        return recnos_[i] < e.recno ? -1 : recnos_[i] > e.recno ? 1 : 0;
    }
    // The first entry not below e, from entry from on.
    size_t lower_bound(const IndexEntry& e, size_t from = 0) const {
        size_t low = from, high = size();
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (compare(mid, e) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }
    const std::vector<uint32_t>& recnos() const { return recnos_; }
    // The entries as a list.
    std::vector<IndexEntry> list() const;

    void reserve(size_t n);
    // Keys have the node's key length (asserted; another is cut or filled
    // with zero bytes).
    void push_back(std::string_view key, uint32_t recno);
    void push_back(const IndexEntry& e) { push_back(e.key, e.recno); }
    // A key of the last one's first dup bytes (none for the first entry),
    // then stored, then pad to the key length; they fit it.
    void push_packed(size_t dup, std::string_view stored, char pad, uint32_t recno);
    // Entries [from, to) of other.
    void append(const NodeEntries& other, size_t from, size_t to);
    void insert(size_t at, const IndexEntry& e);
    void erase(size_t at);
    // Entries [from, to) alone.
    NodeEntries part(size_t from, size_t to) const;

    bool operator==(const NodeEntries&) const = default;

private:
    size_t width_ = 0;
    std::string keys_;
    std::vector<uint32_t> recnos_;
};

}  // namespace table
