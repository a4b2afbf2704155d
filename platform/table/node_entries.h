// The entries of one index node: keys of the tree's key length side by side
// in one buffer, each followed by its record number, in ascending order. A
// node is read, copied and changed without a string per key.
#pragma once

#include <algorithm>
#include <cassert>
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

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t key_length() const { return width_; }
    std::string_view key(size_t i) const { return {data_.data() + i * stride(), width_}; }
    uint32_t recno(size_t i) const {
        uint32_t r;
        std::memcpy(&r, data_.data() + i * stride() + width_, sizeof r);
        return r;
    }
    IndexEntry entry(size_t i) const { return {std::string(key(i)), recno(i)}; }
    IndexEntry back() const { return entry(size() - 1); }
    // Entry i against e: below zero when it sorts before.
    int compare(size_t i, const IndexEntry& e) const {
        const size_t n = std::min(width_, e.key.size());
        if (const int c = n ? std::memcmp(data_.data() + i * stride(), e.key.data(), n) : 0)
            return c;
        if (width_ != e.key.size()) return width_ < e.key.size() ? -1 : 1;
        const uint32_t r = recno(i);
        return r < e.recno ? -1 : r > e.recno ? 1 : 0;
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
    // The highest record number, 0 for none.
    uint32_t most_recno() const;
    // No record number is above it (entries taken out leave it as it was).
    uint32_t recno_bound() const { return bound_; }
    // The entries as a list.
    std::vector<IndexEntry> list() const;

    void reserve(size_t n);
    // Keys have the node's key length (asserted; another is cut or filled
    // with zero bytes).
    void push_back(std::string_view key, uint32_t recno);
    void push_back(const IndexEntry& e) { push_back(e.key, e.recno); }
    // count entries whose keys are all pad, for set_packed to fill in order.
    static NodeEntries padded(size_t key_length, size_t count, char pad);
    // Entry i: the first dup bytes of entry i - 1's key (none for the first
    // entry), then stored, then the pad; they fit the key length.
    void set_packed(size_t i, size_t dup, std::string_view stored, uint32_t recno) {
        assert(i < count_ && dup + stored.size() <= width_ && (dup == 0 || i > 0));
        char* key = data_.data() + i * stride();
        if (dup > 0) std::memcpy(key, key - stride(), dup);
        std::memcpy(key + dup, stored.data(), stored.size());
        put_recno(i * stride() + width_, recno);
        bound_ = std::max(bound_, recno);
    }
    // Entries [from, to) of other.
    void append(const NodeEntries& other, size_t from, size_t to);
    void insert(size_t at, const IndexEntry& e);
    void erase(size_t at);
    // Entries [from, to) alone.
    NodeEntries part(size_t from, size_t to) const;

    bool operator==(const NodeEntries& o) const {
        return width_ == o.width_ && count_ == o.count_ && data_ == o.data_;
    }

private:
    size_t stride() const { return width_ + sizeof(uint32_t); }
    void put_recno(size_t at, uint32_t recno) {
        std::memcpy(data_.data() + at, &recno, sizeof recno);
    }
    size_t width_ = 0;
    size_t count_ = 0;
    uint32_t bound_ = 0;
    std::string data_;  // each entry's key bytes, then its record number
};

}  // namespace table
