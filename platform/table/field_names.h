// The user fields of a table header by name: case-blind as rt::same_name is,
// the first of equal names found, in one probe of a hash table rather than a
// comparison with every name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace table {

class FieldNames {
public:
    // Indexes a name at a position; a name already held keeps its first position.
    void add(std::string_view name, int position);
    // The position of the name, -1 when none.
    int find(std::string_view name) const;

private:
    // Names are held folded. A folded name has no capitals, and two names fold
    // alike exactly when rt::same_name holds for them, so a plain ASCII name
    // meets its folded form when ASCII letters alone are folded.
    struct Entry {
        std::string folded;
        int position;
    };
    // The slot of the name's entry, or the empty slot where it would go.
    size_t slot_of(std::string_view name) const;
    void place(size_t entry);

    std::vector<Entry> entries_;
    std::vector<int> slots_;  // entry indexes by hash, -1 when empty; a power of two of them
};

}  // namespace table
