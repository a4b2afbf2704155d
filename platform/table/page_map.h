// Values by page offset, for a page cache looked up at every step down a
// tree. The lookup goes through a small open-addressed table of (offset,
// place) pairs, which stays in the processor's cache where the nodes of a
// hash map would lie scattered; the values lie in a pool where they keep
// their address until erased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace table {

template <class V>
class PageMap {
public:
    size_t size() const { return size_; }

    V* find(uint32_t offset) {
        if (cells_.empty()) return nullptr;
        for (size_t c = home(offset); cells_[c].place != kNone; c = (c + 1) & mask_)
            if (cells_[c].offset == offset) return &pool_[cells_[c].place].value;
        return nullptr;
    }

    // The value of offset, a new one when there is none.
    V& operator[](uint32_t offset) {
        if (V* v = find(offset)) return *v;
        if ((size_ + 1) * 2 > cells_.size()) rebuild(cells_.empty() ? 64 : cells_.size() * 2);
        uint32_t place;
        if (!free_.empty()) {
            place = free_.back();
            free_.pop_back();
        } else {
            place = uint32_t(pool_.size());
            pool_.emplace_back();
        }
        pool_[place].offset = offset;
        pool_[place].live = true;
        put(offset, place);
        ++size_;
        return pool_[place].value;
    }

    // f(offset, value) for every value.
    template <class F>
    void for_each(F f) const {
        for (const Entry& e : pool_)
            if (e.live) f(e.offset, e.value);
    }

    // Erases the values for which erase(offset, value) holds.
    template <class P>
    void erase_if(P erase) {
        for (uint32_t place = 0; place < pool_.size(); ++place) {
            Entry& e = pool_[place];
            if (!e.live || !erase(e.offset, e.value)) continue;
            e = Entry{};
            free_.push_back(place);
            --size_;
        }
        if (!cells_.empty()) rebuild(cells_.size());
    }

    void clear() {
        pool_.clear();
        free_.clear();
        cells_.clear();
        mask_ = 0;
        size_ = 0;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Cell {
        uint32_t offset = 0;
        uint32_t place = kNone;
    };
    struct Entry {
        uint32_t offset = 0;
        bool live = false;
        V value{};
    };

    size_t home(uint32_t offset) const {
        // Pages are 512 bytes apart; Fibonacci hashing spreads their numbers.
        return size_t((uint64_t(offset >> 9 | offset << 23) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    void put(uint32_t offset, uint32_t place) {
        size_t c = home(offset);
        while (cells_[c].place != kNone) c = (c + 1) & mask_;
        cells_[c] = Cell{offset, place};
    }
    void rebuild(size_t cells) {
        cells_.assign(cells, Cell{});
        mask_ = cells - 1;
        for (uint32_t place = 0; place < pool_.size(); ++place)
            if (pool_[place].live) put(pool_[place].offset, place);
    }

    std::deque<Entry> pool_;
    std::vector<uint32_t> free_;
    std::vector<Cell> cells_;  // a power of two, at most half full
    size_t mask_ = 0;
    size_t size_ = 0;
};

}  // namespace table
