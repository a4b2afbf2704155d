// A place in one tag's order, ascending or descending, over a cursor on its
// entries: to the top or the bottom, one entry on, on from a given entry,
// and seek under the exact and near settings. Each move says whether it
// stands on an entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/table/entry_cursor.h"

namespace table {

struct SeekResult {
    bool found = false;
    bool on = false;  // on the match, else on the next key in the order (off the end: false)
};

class OrderCursor {
public:
    OrderCursor(std::unique_ptr<EntryCursor> entries, bool descending);

    Parsed<bool> top(bool bottom);
    // One entry on in the order: step +1 or -1.
    Parsed<bool> step(int step);
    // One entry on from e: from e where the tag holds it, else from where it
    // would stand.
    Parsed<bool> step_from(const IndexEntry& e, int step);
    // The first entry in this order whose key begins with key (exact: whose
    // key equals key padded to key_length with pad); on a miss the cursor
    // stands on the next key in this order.
    Parsed<SeekResult> seek(std::string_view key, bool exact, char pad, uint16_t key_length);

    bool on() const { return on_; }
    const IndexEntry& entry() const { return entries_->entry(); }

private:
    bool upward(int step) const { return (step > 0) != descending_; }
    Parsed<bool> land(Parsed<bool> moved);

    std::unique_ptr<EntryCursor> entries_;
    bool descending_;
    bool on_ = false;
};

}  // namespace table
