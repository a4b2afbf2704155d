// The character filter by kind and by the caller's set, with its message.
#include "proclib/character_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/proclib/box_recorder.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;
using ui::BoxRequest;

// The set of allowed characters can be chosen in two ways: allowed holds either a kind number or
// the characters themselves, and kind gives the number separately. In flags, 1 asks for the
// message and 2 turns inner blanks into underscores; 3 does both.
struct FilterCase {
    Value text, allowed, flags, kind;
    std::string kept;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.allowed, c.flags, c.kind, c.kept);
}

// The recorder is a member so that it is in place before the test body runs and collects the
// message boxes the filter asks for.
class CharacterFilter : public ::testing::TestWithParam<FilterCase> {
protected:
    proclib_test::BoxRecorder rec;
};

// No row of the table may lead to a message. Rows with flag 1 therefore hold only texts from which
// nothing is removed; a row that asks for the message and loses characters belongs in the tests
// below.
TEST_P(CharacterFilter, KeepsTheAllowedCharactersInOrder) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(proclib::CHR_erlaubt(c.text, c.allowed, c.flags, c.kind), c.kept);
    EXPECT_TRUE(rec.boxes.empty());
}

// Kinds 0 and 99 leave the text as it is, and a value that is not a text gives an empty one. An
// empty set falls back on the kind, so "abc" with kind 6 keeps nothing. With flag 2 the outer
// blanks go before the inner one is replaced: "  a b  " becomes "a_b". In "12 34" the blank just
// disappears, because the caller's set has no underscore. These rows are named by position, so
// inserting one renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CharacterFilter,
    ::testing::Values(FilterCase{"a1b2c3", {}, {}, 6, "123"},
                      FilterCase{"a1b2c3", 6, {}, {}, "123"},
                      FilterCase{"C:\\Daten\\Müller_1.dbf", 1, {}, {}, "C:\\Daten\\Müller_1.dbf"},
                      FilterCase{"C:\\Daten Ärger?.dbf", 1, {}, {}, "C:\\DatenÄrger.dbf"},
                      FilterCase{"Müller-ß.txt", 2, {}, {}, "Müller-.txt"},
                      FilterCase{"ab_cä d!", 3, {}, {}, "ab_cd"},
                      FilterCase{"ab_c-9", 4, {}, {}, "abc9"}, FilterCase{"aBc9", 5, {}, {}, "B9"},
                      FilterCase{"Groß-Ärger, Dr. Jö", 7, {}, {}, "Groß-Ärger Dr. Jö"},
                      FilterCase{"a§b°c€d~ß", {}, {}, {}, "a§b°cd"},
                      FilterCase{"x!y", 0, {}, {}, "x!y"}, FilterCase{"x!y", 99, {}, {}, "x!y"},
                      FilterCase{"abcabc", "ab", {}, {}, "abab"}, FilterCase{"abc", "", {}, 6, ""},
                      FilterCase{"12 34", "1234", 2, {}, "1234"},
                      FilterCase{"  a b  ", 3, 2, {}, "a_b"}, FilterCase{"", 3, 1, {}, ""},
                      FilterCase{"abc", 3, 1, {}, "abc"}, FilterCase{Value(5), 3, {}, {}, ""}));

// The blanks of " ab c! " are trimmed or replaced and do not count as removed characters, so the
// message quotes only "!". The underscore hint appears because kind 3 does not allow the blank.
TEST(CharacterFilterMessage, NamesTheRemovedCharactersAndTheUnderscore) {
    proclib_test::BoxRecorder rec;
    EXPECT_EQ(proclib::CHR_erlaubt(" ab c! ", 3, 3), "ab_c");
    EXPECT_EQ(
        rec.boxes,
        (std::vector<BoxRequest>{{"Folgende nicht erlaubte Zeichen enthalten!\r\"!\"\r"
                                  "Erlaubt sind Buchstaben, Ziffern\rund folgende Zeichen: _\r"
                                  "Nutzen Sie anstelle eines Leerzeichens den Unterstrich!\r"
                                  "Nicht zugelassene Zeichen wurden entfernt!",
                                  4144, "Eingabe", 60000}}));
}

// Kind 7 keeps the blank, so the sentence about the underscore is left out. The removed characters
// are quoted together in text order, here the comma and then the exclamation mark.
TEST(CharacterFilterMessage, WithTheBlankAllowedThereIsNoUnderscoreHint) {
    proclib_test::BoxRecorder rec;
    EXPECT_EQ(proclib::CHR_erlaubt("Jö, Dr.!", 7, 1), "Jö Dr.");
    EXPECT_EQ(
        rec.boxes,
        (std::vector<BoxRequest>{{"Folgende nicht erlaubte Zeichen enthalten!\r\",!\"\r"
                                  "Erlaubt sind Buchstaben, Ziffern\rund folgende Zeichen: -.\r"
                                  "Nicht zugelassene Zeichen wurden entfernt!",
                                  4144, "Eingabe", 60000}}));
}

TEST(CharacterFilterMessage, RepeatsTheRemovedInOrderAndNamesTheCallersSpecials) {
    proclib_test::BoxRecorder rec;
    EXPECT_EQ(proclib::CHR_erlaubt("a#b#c?", "abc#", 1), "a#b#c");
    EXPECT_EQ(proclib::CHR_erlaubt("x?y?", "xy#", 1), "xy");
    // The recorder collects over both calls, so index 1 is the second message. The count is
    // asserted first, to keep that index within bounds.
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_EQ(rec.boxes[1].text,
              "Folgende nicht erlaubte Zeichen enthalten!\r\"??\"\r"
              "Erlaubt sind Buchstaben, Ziffern\rund folgende Zeichen: #\r"
              "Nutzen Sie anstelle eines Leerzeichens den Unterstrich!\r"
              "Nicht zugelassene Zeichen wurden entfernt!");
}

// Service mode silences the message but not the filter: "a!" still loses its last character.
TEST(CharacterFilterMessage, NothingInServiceMode) {
    proclib_test::BoxRecorder rec;
    ui::main_window().set_property("lIsService", true);
    EXPECT_EQ(proclib::CHR_erlaubt("a!", 3, 1), "a");
    // The main window outlives this test, so the flag has to be set back or later tests would get
    // no messages. The expectations before it do not leave the function on failure, so this line
    // is reached.
    ui::main_window().set_property("lIsService", false);
    EXPECT_TRUE(rec.boxes.empty());
}

}  // namespace
