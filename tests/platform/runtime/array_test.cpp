// Arrays: single and double indexes, reshaping, row and column shifts, scans.
#include <gtest/gtest.h>

#include "platform/runtime/settings.h"
#include "platform/runtime/value.h"
#include "tests/support/case_printing.h"

namespace rt {
namespace {

// A 1-D array of the given integers, or a 2-D one when cols is given.
Array numbered(size_t rows, size_t cols = 0) {
    Array a(rows, cols);
    // Single indexes start at 1, and each cell holds its own index, so a moved cell shows where it
    // came from.
    for (size_t i = 1; i <= a.count(); ++i) a.at(i) = Value(static_cast<int>(i));
    return a;
}

// Cells as integers, 0 standing for .F.
std::vector<int64_t> cells(const Array& a) {
    // Zero is free to mark .F. because numbered() counts from 1.
    std::vector<int64_t> out;
    for (size_t i = 1; i <= a.count(); ++i)
        out.push_back(a.at(i).kind() == Kind::Logical ? 0 : a.at(i).as_integer());
    return out;
}

using Cells = std::vector<int64_t>;

TEST(Array, NewCellsAreFalse) {
    const Array a(2, 3);
    EXPECT_EQ(a.count(), 6u);
    EXPECT_TRUE(a.two_dimensional());
    for (size_t i = 1; i <= a.count(); ++i) EXPECT_EQ(a.at(i).type_letter(), 'L');
    EXPECT_EQ(Array(4).count(), 4u);
    EXPECT_FALSE(Array(4).two_dimensional());
}

TEST(Array, RowMajorSingleIndex) {
    const Array a = numbered(3, 2);
    // The single index is (row - 1) * columns + column, here 1 * 2 + 1 = 3.
    EXPECT_EQ(a.at(2, 1).as_integer(), 3);
    EXPECT_EQ(a.index_of(3, 2), 6u);
    // Backwards, with two columns, index 5 is row (5 - 1) / 2 + 1 = 3 and column (5 - 1) % 2 + 1 =
    // 1.
    EXPECT_EQ(a.row_of(5), 3u);
    EXPECT_EQ(a.column_of(5), 1u);
    EXPECT_THROW(a.at(7), std::out_of_range);
    EXPECT_THROW(a.at(0), std::out_of_range);
    // Row 1, column 3 would work out as single index 3, which exists, so the column has to be
    // checked by itself.
    EXPECT_THROW(a.at(1, 3), std::out_of_range);
    EXPECT_EQ(numbered(3).at(3, 1).as_integer(), 3);  // a 1-D array has one column
}

TEST(Array, RedimensionKeepsRowMajorOrder) {
    Array a = numbered(2, 3);
    a.redimension(3, 2);
    EXPECT_EQ(cells(a), (Cells{1, 2, 3, 4, 5, 6}));
    // The cells stay in their single order and get new rows and columns: (3, 1) is now index 2 * 2
    // + 1 = 5.
    EXPECT_EQ(a.at(3, 1).as_integer(), 5);
    a.redimension(4);
    EXPECT_EQ(cells(a), (Cells{1, 2, 3, 4}));
    a.redimension(2, 3);
    // Cells cut off by the smaller size are gone; growing again brings .F., not the old 5 and 6.
    EXPECT_EQ(cells(a), (Cells{1, 2, 3, 4, 0, 0}));
}

// One shift on a numbered array. cols is 0 for a 1-D array, and shift is a plain function pointer,
// so the lambdas of the cases can't capture anything.
struct ShiftCase {
    const char* name;
    size_t rows, cols;
    void (*shift)(Array&);
    Cells expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShiftCase.
void PrintTo(const ShiftCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.rows, c.cols, c.expected);
}

class Shifts : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(Shifts, KeepTheSize) {
    const auto& c = GetParam();
    Array a = numbered(c.rows, c.cols);
    c.shift(a);
    // An insert pushes the last row or column out and a delete fills up with .F., so the count
    // does not change.
    EXPECT_EQ(a.count(), c.rows * (c.cols == 0 ? 1 : c.cols));
    EXPECT_EQ(cells(a), c.expected) << c.name;
}

// Column shifts work within each row: inserting column 2 turns {1, 2, 3} into {1, 0, 2}, dropping
// the 3 instead of moving it to the next row. Row shifts move whole rows, so deleting row 2 of 3
// brings {5, 6} up.
INSTANTIATE_TEST_SUITE_P(
    Array, Shifts,
    ::testing::Values(
        ShiftCase{"insert element", 4, 0, [](Array& a) { a.insert_row(2); }, {1, 0, 2, 3}},
        ShiftCase{"insert at the end", 4, 0, [](Array& a) { a.insert_row(4); }, {1, 2, 3, 0}},
        ShiftCase{"delete element", 4, 0, [](Array& a) { a.delete_row(1); }, {2, 3, 4, 0}},
        ShiftCase{"insert row", 3, 2, [](Array& a) { a.insert_row(1); }, {0, 0, 1, 2, 3, 4}},
        ShiftCase{"delete row", 3, 2, [](Array& a) { a.delete_row(2); }, {1, 2, 5, 6, 0, 0}},
        ShiftCase{"delete last row", 3, 2, [](Array& a) { a.delete_row(3); }, {1, 2, 3, 4, 0, 0}},
        ShiftCase{"delete column", 2, 3, [](Array& a) { a.delete_column(1); }, {2, 3, 0, 5, 6, 0}},
        ShiftCase{"insert column", 2, 3, [](Array& a) { a.insert_column(2); }, {1, 0, 2, 4, 0, 5}}),
    test_cases::by_name);

TEST(Array, ShiftsOutsideTheArrayThrow) {
    Array a = numbered(3);
    // A new row must take the place of an existing one: 4 is allowed with four rows, as in the
    // cases above, but not with three.
    EXPECT_THROW(a.insert_row(4), std::out_of_range);
    EXPECT_THROW(a.delete_row(0), std::out_of_range);
    // A 1-D array refuses column shifts, even though at() accepts column 1 for it.
    EXPECT_THROW(a.delete_column(1), std::out_of_range);
    Array b = numbered(2, 2);
    EXPECT_THROW(b.delete_column(3), std::out_of_range);
    // A refused shift leaves the cells as they were.
    EXPECT_EQ(cells(b), (Cells{1, 2, 3, 4}));
}

TEST(Array, Scan) {
    // By single index the cells are 1 "Meier", 2 10, 3 "Mei", 4 20.0, 5 "mei", 6 10.
    Array a(3, 2);
    a.at(1, 1) = Value("Meier");
    a.at(1, 2) = Value(10);
    a.at(2, 1) = Value("Mei");
    a.at(2, 2) = Value(20.0, 2);
    a.at(3, 1) = Value("mei");
    a.at(3, 2) = Value(10);
    // The settings are shared state, so they are kept here and put back once exact has been tried.
    const Settings saved = settings();
    EXPECT_EQ(a.scan(Value("Mei")), 1u);  // loose: "Meier" begins with "Mei"
    EXPECT_EQ(a.scan(Value("Mei"), {.mode = TextCompare::Exact}), 3u);
    // Without a mode of its own, scan() follows this setting.
    settings().exact = true;
    EXPECT_EQ(a.scan(Value("Mei")), 3u);
    settings() = saved;
    EXPECT_EQ(a.scan(Value("MEI"), {.mode = TextCompare::Exact, .ignore_case = true}), 3u);
    // The one exact match is cell 5, before the start.
    EXPECT_EQ(a.scan(Value("mei"), {.start = 6, .mode = TextCompare::Exact}), 0u);
    EXPECT_EQ(a.scan(Value(20)), 4u);  // numbers across kinds
    EXPECT_EQ(a.scan(Value(10), {.start = 3}), 6u);
    // Three cells from 3 on are 3 to 5, which just misses the 10 in cell 6.
    EXPECT_EQ(a.scan(Value(10), {.start = 3, .count = 3}), 0u);
    EXPECT_EQ(a.scan(Value(10), {.column = 1}), 0u);
    // Limited to a column, the result is still a single index, not a row number.
    EXPECT_EQ(a.scan(Value(10), {.column = 2}), 2u);
    EXPECT_EQ(a.scan(Value()), 0u);  // a null matches nothing
}

}  // namespace
}  // namespace rt
