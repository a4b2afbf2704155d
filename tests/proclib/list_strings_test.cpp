// List strings: counting, reading, adding, removing, replacing, union and
// intersection, and the two word splitters, each as a table of cases.
#include "proclib/list_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/settings.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// German dates with century, two decimals: the applications' settings.
class ListStrings {
protected:
    // The expected texts depend on these settings: dates read 24.12.2026 and 1.5 becomes "1.50".
    // The decimal comma does not reach the list texts, which keep the point, so a number cannot be
    // split by the default delimiter.
    ListStrings() {
        rt::settings().date_format = rt::DateFormat::German;
        rt::settings().century = true;
        rt::settings().hours = 24;
        rt::settings().point = ',';
        rt::settings().decimals = 2;
    }
    ~ListStrings() { rt::settings() = saved_; }
    // The initializer runs before the constructor's body, so this holds the settings from before
    // the change, and the destructor puts them back for later tests.
    rt::Settings saved_ = rt::settings();
};

// The result of from_ymd is dereferenced unchecked, so the arguments must form a real date.
Value date(int y, int m, int d) {
    return Value(*rt::Date::from_ymd(y, m, d));
}

// In these tables an empty {} stands for an omitted argument; an omitted delimiter means a comma.
struct CountCase {
    Value list;
    Value delimiter;
    int count;
};

// googletest finds PrintTo through the type of its argument and uses it to show the case when a
// test fails.
void PrintTo(const CountCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.list, c.delimiter, c.count);
}

class CountListValue : public ListStrings, public ::testing::TestWithParam<CountCase> {};

TEST_P(CountListValue, CountsTheValues) {
    EXPECT_EQ(proclib::countlistvalue(GetParam().list, GetParam().delimiter), GetParam().count);
}

// The count is the number of delimiters plus one, so "a," gives 2 and ",," gives 3, while a list
// of nothing but white space gives 0. A delimiter of two characters counts as a whole. A number,
// an omitted list and a null text count as empty.
INSTANTIATE_TEST_SUITE_P(Cases, CountListValue,
                         ::testing::Values(CountCase{"", {}, 0}, CountCase{"   ", {}, 0},
                                           CountCase{" \t\r\n", {}, 0}, CountCase{"a", {}, 1},
                                           CountCase{"a,", {}, 2}, CountCase{",,", {}, 3},
                                           CountCase{"a,,b", {}, 3}, CountCase{"a;b,c", ";", 2},
                                           CountCase{"a; b; c", "; ", 3},
                                           CountCase{Value(5), {}, 0}, CountCase{Value(), {}, 0},
                                           CountCase{Value::null(rt::Kind::Text), {}, 0}));

// The first "0" and 999 appended numbers make 1000 values, enough to show a count that stops after
// a fixed number of searches.
TEST(CountListValueLong, CountsBeyondTheSearchSteps) {
    std::string list = "0";
    for (int i = 1; i < 1000; ++i) list += "," + std::to_string(i);
    EXPECT_EQ(proclib::countlistvalue(Value(list)), 1000);
}

struct ReadCase {
    Value list;
    Value position;
    Value delimiter;
    std::string value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.list, c.position, c.delimiter, c.value);
}

class ListValueRead : public ListStrings, public ::testing::TestWithParam<ReadCase> {};

TEST_P(ListValueRead, GivesTheValueUntrimmed) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(proclib::ListValue(c.list, c.position, c.delimiter), c.value);
}

// An omitted position means the first value, and positions outside the list give an empty text.
// The fraction of 2.7 is cut off: the result is "b", where rounding would give "c". A position
// passed as text, "2", finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListValueRead,
    ::testing::Values(ReadCase{"a,b,c", 2, {}, "b"}, ReadCase{"a,b,c", 0, {}, ""},
                      ReadCase{"a,b,c", 4, {}, ""}, ReadCase{"a,b,c", -1, {}, ""},
                      ReadCase{"a,b,c", {}, {}, "a"}, ReadCase{"a, b", 2, {}, " b"},
                      ReadCase{"a,,b", 2, {}, ""}, ReadCase{"a,", 2, {}, ""},
                      ReadCase{"   ", 1, {}, ""}, ReadCase{"a;b;c", 3, ";", "c"},
                      ReadCase{"a; b; c", 2, "; ", "b"}, ReadCase{"a,b", "2", {}, ""},
                      ReadCase{"a,b,c", 2.7, {}, "b"}));

struct FindCase {
    Value list;
    Value value;
    Value delimiter;
    bool found;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.list, c.value, c.delimiter, c.found);
}

class IsListValueFind : public ListStrings, public ::testing::TestWithParam<FindCase> {};

// The value sought is turned into its list text first and then compared whole, with case and
// blanks. So 2 and 2.0 both find "2", and 1.5 finds "1.50" but would not find "1.5".
TEST_P(IsListValueFind, ComparesCanonicalTextsExactly) {
    const FindCase& c = GetParam();
    EXPECT_EQ(proclib::IsListValue(c.list, c.value, c.delimiter), c.found);
}

// Typed nulls are sought as the empty value of their type: a null logical matches ".F." and a null
// number "0". An empty list holds no value, not even the empty text, and a number is not accepted
// as a list.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsListValueFind,
    ::testing::Values(FindCase{"1,2,3", 2, {}, true}, FindCase{"1,2,3", 2.0, {}, true},
                      FindCase{"1,2,3", 4, {}, false}, FindCase{"a,b", "b", {}, true},
                      FindCase{"a,b", "B", {}, false}, FindCase{"ab,b", "a", {}, false},
                      FindCase{"a, b", "b", {}, false}, FindCase{"a, b", " b", {}, true},
                      FindCase{"a,1.50", 1.5, {}, true}, FindCase{"x,.T.", true, {}, true},
                      FindCase{"x,.F.", Value::null(rt::Kind::Logical), {}, true},
                      FindCase{"x,0", Value::null(rt::Kind::Number), {}, true},
                      FindCase{"24.12.2026", date(2026, 12, 24), {}, true},
                      FindCase{"a;b", "b", ";", true}, FindCase{"a;b", "b", {}, false},
                      FindCase{Value(7), "7", {}, false}, FindCase{"", "", {}, false}));

struct AddCase {
    Value list;
    Value value;
    Value delimiter;
    // When omitted, a value that is already in the list is not added again; true appends it
    // regardless.
    Value multi;
    std::string result;
};

void PrintTo(const AddCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.list, c.value, c.delimiter, c.multi, c.result);
}

class AddListValueAppend : public ListStrings, public ::testing::TestWithParam<AddCase> {};

TEST_P(AddListValueAppend, AppendsTheCanonicalText) {
    const AddCase& c = GetParam();
    EXPECT_EQ(proclib::AddListValue(c.list, c.value, c.delimiter, c.multi), c.result);
}

// An empty or omitted value adds nothing, even with multi. A blank list counts as empty without
// multi, giving "x", but is kept with it, giving "   ,x". 1.005 becomes "1.01" although the
// nearest double lies just below it, so a plain rounding of the binary value would fail here.
// Currency keeps its four decimals whatever the setting says: 12345 units give "1.2345".
INSTANTIATE_TEST_SUITE_P(
    Cases, AddListValueAppend,
    ::testing::Values(AddCase{"a,b", "b", {}, {}, "a,b"}, AddCase{"a,b", "b", {}, true, "a,b,b"},
                      AddCase{"", 5, {}, {}, "5"}, AddCase{"a", 1.5, {}, {}, "a,1.50"},
                      AddCase{"a", 1.005, {}, {}, "a,1.01"}, AddCase{"a", true, {}, {}, "a,.T."},
                      AddCase{"a", "", {}, {}, "a"}, AddCase{"a", "", {}, true, "a"},
                      AddCase{"   ", "x", {}, {}, "x"}, AddCase{"   ", "x", {}, true, "   ,x"},
                      AddCase{"", "x", {}, true, "x"}, AddCase{Value(3), "x", {}, {}, "x"},
                      AddCase{"a", date(2026, 1, 5), {}, {}, "a,05.01.2026"},
                      AddCase{"a", Value::null(rt::Kind::Date), {}, {}, "a,  .  .  "},
                      AddCase{"a", Value::null(rt::Kind::Number), {}, {}, "a,0"},
                      AddCase{"a", Value(rt::Currency{12345}), {}, {}, "a,1.2345"},
                      AddCase{"a", Value(), {}, {}, "a"}, AddCase{"a", -42, {}, {}, "a,-42"},
                      AddCase{"a;b", "c", ";", {}, "a;b;c"},
                      AddCase{"a; b", "c", "; ", {}, "a; b; c"}));

struct RemoveCase {
    Value list;
    Value which;
    Value delimiter;
    // True makes which a position counted from 1; otherwise it is a value to search for.
    Value by_position;
    std::string result;
};

void PrintTo(const RemoveCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.list, c.which, c.delimiter, c.by_position, c.result);
}

class RemoveListValueCut : public ListStrings, public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveListValueCut, TakesTheValueOut) {
    const RemoveCase& c = GetParam();
    EXPECT_EQ(proclib::RemoveListValue(c.list, c.which, c.delimiter, c.by_position), c.result);
}

// Only the first match goes, so "a,b,a" without "a" is "b,a". The value must match with its
// blanks, as " b " does, but the result loses its outer blanks: "a, b" without "a" gives "b". A
// position outside the list, or one passed as the text "1", leaves the list as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveListValueCut,
    ::testing::Values(
        RemoveCase{"a,b,c", "b", {}, {}, "a,c"}, RemoveCase{"a,b,c", "a", {}, {}, "b,c"},
        RemoveCase{"a,b,c", "c", {}, {}, "a,b"}, RemoveCase{"a", "a", {}, {}, ""},
        RemoveCase{"a,b", 5, {}, true, "a,b"}, RemoveCase{"a,b", 0, {}, true, "a,b"},
        RemoveCase{"a,b", "1", {}, true, "a,b"}, RemoveCase{"a,b,c", 2, {}, true, "a,c"},
        RemoveCase{"a,b,c", "x", {}, {}, "a,b,c"}, RemoveCase{"a,b,a", "a", {}, {}, "b,a"},
        RemoveCase{"a, b , c", " b ", {}, {}, "a, c"}, RemoveCase{" a ,b", "b", {}, {}, "a"},
        RemoveCase{"a, b", "a", {}, {}, "b"}, RemoveCase{"1,2,3", 2, {}, {}, "1,3"},
        RemoveCase{"a; b; c", "b", "; ", {}, "a; c"}, RemoveCase{"a; b; c", "a", "; ", {}, "b; c"},
        RemoveCase{"a;b;c", "c", ";", {}, "a;b"}, RemoveCase{"", "", {}, {}, ""}));

struct UpdateCase {
    Value list;
    Value which;
    Value replacement;
    Value delimiter;
    Value by_position;
    std::string result;
};

void PrintTo(const UpdateCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.list, c.which, c.replacement, c.delimiter, c.by_position,
                             c.result);
}

class UpdateListValueReplace : public ListStrings, public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateListValueReplace, PutsTheNewValueInPlace) {
    const UpdateCase& c = GetParam();
    EXPECT_EQ(proclib::UpdateListValue(c.list, c.which, c.replacement, c.delimiter, c.by_position),
              c.result);
}

// The new value is not checked against the others, so "a,b" can become "a,a", and an empty one
// keeps its place, giving "a,". A number is written as its list text, 2.5 as "2.50". Replacing the
// first value also drops the blank that follows the comma: "a, b" becomes "x,b".
INSTANTIATE_TEST_SUITE_P(Cases, UpdateListValueReplace,
                         ::testing::Values(UpdateCase{"a,b,c", "b", "x", {}, {}, "a,x,c"},
                                           UpdateCase{"a,b,c", "a", "x", {}, {}, "x,b,c"},
                                           UpdateCase{"a,b,c", "c", "x", {}, {}, "a,b,x"},
                                           UpdateCase{"a", "a", "x", {}, {}, "x"},
                                           UpdateCase{"a,b", "b", "a", {}, {}, "a,a"},
                                           UpdateCase{"a,b", "b", "", {}, {}, "a,"},
                                           UpdateCase{"a,b,c", 3, 7, {}, true, "a,b,7"},
                                           UpdateCase{"a,b", 3, "x", {}, true, "a,b"},
                                           UpdateCase{"a,b", "z", "x", {}, {}, "a,b"},
                                           UpdateCase{"a, b", "a", "x", {}, {}, "x,b"},
                                           UpdateCase{"1,2", 2, 2.5, {}, {}, "1,2.50"},
                                           UpdateCase{"a; b; c", "b", "x", "; ", {}, "a; x; c"},
                                           UpdateCase{"a; b; c", "c", "x", "; ", {}, "a; b; x"}));

struct PairCase {
    Value first;
    Value second;
    Value delimiter;
    std::string union_of, intersection;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.first, c.second, c.delimiter, c.union_of, c.intersection);
}

class ListOrAnd : public ListStrings, public ::testing::TestWithParam<PairCase> {};

// The longer list comes first in the union, followed by the values of the other that it lacks. The
// intersection takes its order from the shorter list.
TEST_P(ListOrAnd, BuildOnTheLongerList) {
    const PairCase& c = GetParam();
    EXPECT_EQ(proclib::listOr(c.first, c.second, c.delimiter), c.union_of);
    EXPECT_EQ(proclib::listAND(c.first, c.second, c.delimiter), c.intersection);
}

// With lists of equal length the second is the base, so "a,b" and "b,c" give "b,c,a". For "a,b,c"
// and "c,a" the intersection is "c,a", in the order of the shorter list. Empty and repeated values
// of the base stay, as in "a,,b,x" and "x,x,y", and a number in place of a list counts as empty.
INSTANTIATE_TEST_SUITE_P(Cases, ListOrAnd,
                         ::testing::Values(PairCase{"a,b", "b,c", {}, "b,c,a", "b"},
                                           PairCase{"a,b,c", "c,d", {}, "a,b,c,d", "c"},
                                           PairCase{"a,b,c", "c,a", {}, "a,b,c", "c,a"},
                                           PairCase{"a;b", "b;c", ";", "b;c;a", "b"},
                                           PairCase{"a;b;c", "c;d", ";", "a;b;c;d", "c"},
                                           PairCase{"a,b", "c,d", ",", "c,d,a,b", ""},
                                           PairCase{"", "a", {}, "a", ""},
                                           PairCase{"a,,b", "x", {}, "a,,b,x", ""},
                                           PairCase{"x,x", "y", {}, "x,x,y", ""},
                                           PairCase{Value(1), "a", {}, "a", ""},
                                           PairCase{"a,b", "a,b", {}, "a,b", "a,b"}));

struct WordCase {
    Value list;
    Value position;
    Value delimiter;
    Value flags;
    std::string word;
};

void PrintTo(const WordCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.list, c.position, c.delimiter, c.flags, c.word);
}

// The two word splitters are tested without the ListStrings settings, since their results here are
// pieces of the text itself and no number or date is formatted.
class JGetWordNum : public ::testing::TestWithParam<WordCase> {};

TEST_P(JGetWordNum, GivesTheWord) {
    const WordCase& c = GetParam();
    EXPECT_EQ(proclib::jGetWordNum(c.list, c.position, c.delimiter, c.flags), c.word);
}

// The flags decide what an empty value gives. For word 2 of "a,,b", no flags give a single blank,
// 1 gives the empty text and also trims words, and 2 skips the gap and gives "b". A leading
// delimiter is passed over, so word 1 of ",a" is "a". The characters of "; " separate one by one,
// unlike in the list functions, where the delimiter is matched as a whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, JGetWordNum,
    ::testing::Values(WordCase{"a,,b", 2, {}, {}, " "}, WordCase{"a,,b", 2, {}, 1, ""},
                      WordCase{"a,,b", 2, {}, 2, "b"}, WordCase{"a,,b", 3, {}, {}, "b"},
                      WordCase{"a,,,,b", 4, {}, {}, " "}, WordCase{"a,,,,b", 5, {}, {}, "b"},
                      WordCase{",a", 1, {}, {}, "a"}, WordCase{"a,", 2, {}, {}, ""},
                      WordCase{" a , b", 2, {}, 1, "b"}, WordCase{" a , b", 2, {}, {}, " b"},
                      WordCase{"a;b", 2, "", 0, ""}, WordCase{"a,b", 2, "", 0, "b"},
                      WordCase{"a;b c", 3, "; ", {}, "c"}, WordCase{"a,b", 0, {}, {}, ""},
                      WordCase{"a,b", 3, {}, {}, ""}, WordCase{Value(5), 1, {}, {}, ""}));

struct PieceCase {
    Value text;
    Value position;
    Value separator;
    std::string piece;
};

void PrintTo(const PieceCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.position, c.separator, c.piece);
}

class GetWordNumXPiece : public ::testing::TestWithParam<PieceCase> {};

TEST_P(GetWordNumXPiece, GivesThePiece) {
    const PieceCase& c = GetParam();
    EXPECT_EQ(proclib::GetWordNumX(c.text, c.position, c.separator), c.piece);
}

// Separators are not merged: "a b  c" has the pieces "a", "b", an empty one and "c", so "c" is
// piece 4, and a leading blank makes piece 1 empty. With "; " the text "a b;c" is parted at the
// blank alone, which leaves "b;c" as piece 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetWordNumXPiece,
    ::testing::Values(PieceCase{"a b  c", 3, {}, ""}, PieceCase{"a b  c", 4, {}, "c"},
                      PieceCase{"a b  c", 5, {}, ""}, PieceCase{"a b ", 3, {}, ""},
                      PieceCase{" a", 1, {}, ""}, PieceCase{" a", 2, {}, "a"},
                      PieceCase{"   ", 1, {}, ""}, PieceCase{"", 1, {}, ""},
                      PieceCase{"a;b;;c", 4, ";", "c"}, PieceCase{"a;b;;c", 3, ";", ""},
                      PieceCase{"a b;c", 2, ";", "c"}, PieceCase{"a b;c", 2, "; ", "b;c"},
                      PieceCase{"a b", 0, {}, ""}, PieceCase{"x y", 1, {}, "x"}));

}  // namespace
