// A place in a tag's order (see order_cursor.h).
#include "platform/table/order_cursor.h"

namespace table {

OrderCursor::OrderCursor(std::unique_ptr<EntryCursor> entries, bool descending)
    : entries_(std::move(entries)), descending_(descending) {}

// The moves all end here: on_ is cleared first, so after a fault the cursor counts as off any
// entry.
Parsed<bool> OrderCursor::land(Parsed<bool> moved) {
    on_ = false;
    if (auto* f = fault_of(moved)) return *f;
    on_ = std::get<bool>(moved);
    return on_;
}

Parsed<bool> OrderCursor::top(bool bottom) {
    // An empty key with record number 0 sorts before real entries, so seating there gives the
    // lowest one. Descending order swaps the two ends.
    return land(bottom != descending_ ? entries_->last() : entries_->seat(IndexEntry{}));
}

Parsed<bool> OrderCursor::step(int step) {
    return land(upward(step) ? entries_->next() : entries_->prev());
}

Parsed<bool> OrderCursor::step_from(const IndexEntry& e, int step) {
    auto seated = land(entries_->seat(e));
    if (fault_of(seated)) return seated;
    if (!upward(step)) return land(entries_->prev());
    // With keys 10, 20, 30 and e at 25, the seat lands on 30: going up that is already the answer,
    // going down prev gives 20. Only an exact hit needs next.
    if (on_ && entries_->entry() == e) return land(entries_->next());
    return seated;
}

Parsed<SeekResult> OrderCursor::seek(std::string_view key, bool exact, char pad,
                                     uint16_t key_length) {
    std::string sought(key);
    if (exact && sought.size() < key_length) sought.resize(key_length, pad);
    Parsed<bool> moved = false;
    if (!descending_) {
        moved = land(entries_->seat({sought, 0}));
    } else {
        // Keys that begin with sought lie below the first string above every
        // one of them; the last of them comes first.
        std::string above = sought;
        while (!above.empty() && uint8_t(above.back()) == 0xFF) above.pop_back();
        if (above.empty()) {
            moved = land(entries_->last());
        } else {
            // The last byte that can grow is raised once trailing 0xFF bytes are gone: "AB" gives
            // "AC", "A" with 0xFF gives "B". Stepping back from there reaches the last key
            // beginning with sought.
            above.back() = char(uint8_t(above.back()) + 1);
            moved = land(entries_->seat({above, 0}));
            if (!fault_of(moved)) moved = land(entries_->prev());
        }
    }
    if (auto* f = fault_of(moved)) return *f;
    // on_ is tested first, so entry() is not read off the end.
    return SeekResult{on_ && entry().key.compare(0, sought.size(), sought) == 0, on_};
}

}  // namespace table
