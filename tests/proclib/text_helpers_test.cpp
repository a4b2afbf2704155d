// Diagnosis codes, leading characters, reversing, the last and the greatest
// character, blank runs and text widths.
#include "proclib/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/error.h"
#include "platform/ui/metrics.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// An empty Value in all or width stands for an argument that was not given.
struct CodeCase {
    Value code, all, width;
    std::string form;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.code, c.all, c.width, c.form);
}

class Dgnform : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Dgnform, WritesTheDisplayForm) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(proclib::dgnform(c.code, c.all, c.width), c.form);
}

// The point goes after the third character, so J4590 becomes J45.90, and marks such as * ! + are
// dropped. Without all, the form ends after six characters: A12.34XY gives A12.34. With all, the
// rest follows a blank and the form is filled to nine columns, unless a width is given: i10 with 5
// gives I10 and two blanks. A code with nothing left yields only the blanks of the width.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dgnform,
    ::testing::Values(CodeCase{"j45.9", {}, {}, "J45.9"}, CodeCase{"j45.9", true, {}, "J45.9    "},
                      CodeCase{"J4590", {}, {}, "J45.90"},
                      CodeCase{"A12.34XY", true, {}, "A12.34 XY"},
                      CodeCase{"A12.34XY", {}, {}, "A12.34"}, CodeCase{"", {}, 6, "      "},
                      CodeCase{" . ", {}, 6, "      "}, CodeCase{"", {}, {}, ""},
                      CodeCase{"i10", {}, {}, "I10"}, CodeCase{"i10", true, 5, "I10  "},
                      CodeCase{"I10", {}, 6, "I10   "}, CodeCase{"z*00!+", {}, {}, "Z00"},
                      CodeCase{" e11.9 ", true, {}, "E11.9    "}, CodeCase{Value(3), {}, {}, ""}));

struct StripCase {
    Value text, list, case_sensitive;
    std::string out;
};

void PrintTo(const StripCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.list, c.case_sensitive, c.out);
}

class Rstr0 : public ::testing::TestWithParam<StripCase> {};

TEST_P(Rstr0, StripsLeadingCharacters) {
    const StripCase& c = GetParam();
    EXPECT_EQ(proclib::RSTR_0(c.text, c.list, c.case_sensitive), c.out);
}

// Without a list, zeros and blanks are stripped up to the first other character, so the inner
// zeros of 102030 stay. A list is a set of characters, not a prefix: cba removes all of abc. Case
// is ignored unless the third argument is true. Outer blanks go even when the list holds only x.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rstr0,
    ::testing::Values(StripCase{"00 0102030", {}, {}, "102030"}, StripCase{" 0 0", {}, {}, ""},
                      StripCase{"", {}, {}, ""}, StripCase{"x10", {}, {}, "x10"},
                      StripCase{"xXxab", "x", {}, "ab"}, StripCase{"xXxab", "x", true, "Xxab"},
                      StripCase{"  xab  ", "x", {}, "ab"}, StripCase{"äÄb", "ä", {}, "b"},
                      StripCase{"abc", "cba", {}, ""}));

// ü and ß take several bytes in UTF-8, so reversing byte by byte would break them.
TEST(TextHelpers, ReverseByCharacter) {
    EXPECT_EQ(proclib::rev_STR("abc"), "cba");
    EXPECT_EQ(proclib::rev_STR("Müß"), "ßüM");
    EXPECT_EQ(proclib::rev_STR(""), "");
}

// An empty text stays empty, and ß goes as one character with all its bytes.
TEST(TextHelpers, DropLastChar) {
    EXPECT_EQ(proclib::DropLastChar(""), "");
    EXPECT_EQ(proclib::DropLastChar("abc"), "ab");
    EXPECT_EQ(proclib::DropLastChar("aß"), "a");
}

TEST(TextHelpers, DropLastCharOfANonTextRaisesTheInvalidArgumentError) {
    rt::TryScope scope;
    try {
        proclib::DropLastChar(Value(5));
        // Reached only if the call returns, so a missing error fails the test instead of passing
        // silently.
        FAIL() << "no error raised";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kErrInvalidArgument);
    }
}

// The search starts from the blank, so a text holding only smaller characters such as tab and
// return still gives a blank.
TEST(TextHelpers, GreatestCharacterNeverBelowTheBlank) {
    EXPECT_EQ(proclib::JMaxChr(""), " ");
    EXPECT_EQ(proclib::JMaxChr("\t\r"), " ");
    EXPECT_EQ(proclib::JMaxChr("abzc"), "z");
    EXPECT_EQ(proclib::JMaxChr("zä"), "ä");
    EXPECT_EQ(proclib::JMaxChr("z€"), "€");  // by the code page: € is 128
    EXPECT_EQ(proclib::JMaxChr("ä€"), "ä");
}

// Only blanks are joined: runs at either end shrink to one blank but do not vanish, and tabs stay
// as they are.
TEST(TextHelpers, BlankRunsBecomeOneBlank) {
    EXPECT_EQ(proclib::EnfLeer("a" + std::string(9, ' ') + "b"), "a b");
    EXPECT_EQ(proclib::EnfLeer("  a  b  "), " a b ");
    EXPECT_EQ(proclib::EnfLeer("a\t\tb"), "a\t\tb");
    EXPECT_EQ(proclib::EnfLeer(""), "");
}

// The expected width is that of a thousand copies in a row divided by 1000. TextBreite has to
// agree with this average, which can differ from the width of a single copy.
TEST(TextHelpers, WidthOfOneCopyWithFractions) {
    std::string copies;
    for (int i = 0; i < 1000; ++i) copies += "Wm";
    const double width = ui::text_width(copies, ui::FontDesc{"Arial", 10}) / 1000;
    EXPECT_DOUBLE_EQ(proclib::TextBreite("Wm", "Arial", 10), width);
    EXPECT_GT(proclib::TextBreite("WWW", "Arial", 10), proclib::TextBreite("iii", "Arial", 10));
    EXPECT_EQ(proclib::TextBreite("", "Arial", 10), 0);
}

}  // namespace
