// Arrays of the language: cells in row-major order, reshaped and shifted in place.
#include <algorithm>
#include <stdexcept>

#include "platform/runtime/case_blind.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/value.h"

namespace rt {

// Keeps the cells in one vector and turns row and column into an index from 1. Access by index or
// subscript is checked and throws out_of_range. Inserting or deleting a row or column shifts cells
// and leaves the size alone: an insert pushes the last one out, a delete leaves a last one of
// false values. redimension is what changes the size.
Array::Array(size_t rows, size_t cols)
    : rows_(rows), cols_(cols), cells_(rows * (cols == 0 ? 1 : cols), Value(false)) {}

void Array::check_index(size_t index) const {
    if (index < 1 || index > cells_.size()) throw std::out_of_range("array index out of range");
}

Value& Array::at(size_t index) {
    check_index(index);
    return cells_[index - 1];
}

const Value& Array::at(size_t index) const {
    check_index(index);
    return cells_[index - 1];
}

Value& Array::at(size_t row, size_t col) {
    return at(index_of(row, col));
}
const Value& Array::at(size_t row, size_t col) const {
    return at(index_of(row, col));
}

size_t Array::index_of(size_t row, size_t col) const {
    if (row < 1 || row > rows_ || col < 1 || col > width())
        throw std::out_of_range("array subscript out of range");
    // With 3 columns, row 2 and column 3 give (2 - 1) * 3 + 3 = 6; row_of(6) and column_of(6) lead
    // back to 2 and 3.
    return (row - 1) * width() + col;
}

size_t Array::row_of(size_t index) const {
    check_index(index);
    return (index - 1) / width() + 1;
}

size_t Array::column_of(size_t index) const {
    check_index(index);
    return (index - 1) % width() + 1;
}

void Array::redimension(size_t rows, size_t cols) {
    rows_ = rows;
    cols_ = cols;
    // Cells keep their index, not their subscripts: going from 2 by 2 to 2 by 3, the cell at (2,
    // 1), index 3, is then at (1, 3).
    cells_.resize(rows * width(), Value(false));
}

void Array::insert_row(size_t before) {
    const size_t w = width();
    // index_of throws for a bad row before any cell has moved.
    const size_t first = (index_of(before, 1) - 1);
    // The ranges overlap, so the move starts at the end; a forward move would overwrite cells not
    // yet moved.
    std::move_backward(cells_.begin() + static_cast<ptrdiff_t>(first),
                       cells_.end() - static_cast<ptrdiff_t>(w), cells_.end());
    std::fill_n(cells_.begin() + static_cast<ptrdiff_t>(first), w, Value(false));
}

void Array::delete_row(size_t row) {
    const size_t w = width();
    const size_t first = (index_of(row, 1) - 1);
    std::move(cells_.begin() + static_cast<ptrdiff_t>(first + w), cells_.end(),
              cells_.begin() + static_cast<ptrdiff_t>(first));
    std::fill(cells_.end() - static_cast<ptrdiff_t>(w), cells_.end(), Value(false));
}

void Array::insert_column(size_t before) {
    if (!two_dimensional()) throw std::out_of_range("not a two-dimensional array");
    // Called for its range check alone; the result is dropped.
    index_of(1, before);
    for (size_t r = 1; r <= rows_; ++r) {
        // Goes from the right so that each cell is read before it is overwritten: inserting before
        // 2 of 4 columns moves 3 to 4, then 2 to 3.
        for (size_t c = cols_; c > before; --c) at(r, c) = std::move(at(r, c - 1));
        at(r, before) = Value(false);
    }
}

void Array::delete_column(size_t col) {
    if (!two_dimensional()) throw std::out_of_range("not a two-dimensional array");
    index_of(1, col);
    for (size_t r = 1; r <= rows_; ++r) {
        for (size_t c = col; c < cols_; ++c) at(r, c) = std::move(at(r, c + 1));
        at(r, cols_) = Value(false);
    }
}

size_t Array::scan(const Value& v, const Scan& how) const {
    const TextCompare mode =
        how.mode.value_or(settings().exact ? TextCompare::Exact : TextCompare::Loose);
    const auto key = [&](const Value& x) {
        return how.ignore_case && x.is_text() && !x.is_null() ? Value(fold_case(x.as_text())) : x;
    };
    const Value wanted = key(v);
    // Start 3 with count 4 ends at index 6, or at the last cell if that comes first.
    const size_t last =
        how.count == 0 ? cells_.size() : std::min(cells_.size(), how.start + how.count - 1);
    for (size_t i = std::max<size_t>(how.start, 1); i <= last; ++i) {
        if (how.column != 0 && column_of(i) != how.column) continue;
        const auto c = compare(key(cells_[i - 1]), wanted, mode);
        // A comparison without a result counts as no match.
        if (c && *c == 0) return i;
    }
    return 0;
}

}  // namespace rt
