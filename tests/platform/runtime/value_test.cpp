// Values: kinds, letters, the empty rules, comparisons, canonical and number texts.
#include "platform/runtime/value.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "platform/runtime/settings.h"
#include "tests/support/case_printing.h"

namespace rt {
namespace {

// Pins down how rt::Value reports its kind and emptiness, how compare and equals order two values,
// and how numbers and other values are turned into text. Most of it is tables: a row type, a
// PrintTo that writes the row's fields, and one parameterized test over the rows. Where a result
// depends on the process-wide settings, a fixture saves them when it is constructed and puts them
// back in TearDown. This helper dereferences its optional unchecked, so it takes real dates only.
Date ymd(int y, int m, int d) {
    return *Date::from_ymd(y, m, d);
}

// Settings changed by a test are put back when it ends.
class WithSettings : public ::testing::Test {
protected:
    void TearDown() override { settings() = saved_; }
    // The initializer runs when the fixture is constructed, before the test body can change
    // anything, and each test gets a fixture of its own.
    Settings saved_ = settings();
};

struct KindCase {
    const char* name;
    Value value;
    char letter;
    bool empty;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.value, c.letter, c.empty);
}

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, LetterAndEmpty) {
    EXPECT_EQ(GetParam().value.type_letter(), GetParam().letter);
    EXPECT_EQ(GetParam().value.is_empty(), GetParam().empty);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Kinds,
    ::testing::Values(
        KindCase{"null", Value(), 'X', false},
        KindCase{"null logical", Value::null(Kind::Logical), 'L', false},
        KindCase{"null number", Value::null(Kind::Number), 'N', false},
        KindCase{"null date", Value::null(Kind::Date), 'D', false},
        KindCase{"false", Value(false), 'L', true}, KindCase{"true", Value(true), 'L', false},
        KindCase{"zero", Value(0.0, 2), 'N', true}, KindCase{"number", Value(0.01, 2), 'N', false},
        KindCase{"integer zero", Value(0), 'I', true},
        KindCase{"integer", Value(int64_t{-3}), 'I', false},
        KindCase{"currency zero", Value(Currency{0}), 'Y', true},
        KindCase{"currency", Value(Currency{1}), 'Y', false},
        KindCase{"empty text", Value(""), 'C', true},
        KindCase{"blank text", Value(" \t\r\n "), 'C', true},
        KindCase{"text", Value(" \t x"), 'C', false},
        KindCase{"binary", Value(Binary{std::string(1, '\0')}), 'Q', false},
        KindCase{"empty binary", Value(Binary{}), 'Q', true},
        KindCase{"empty date", Value(Date()), 'D', true},
        KindCase{"date", Value(ymd(2024, 3, 5)), 'D', false},
        KindCase{"empty date-time", Value(DateTime()), 'T', true},
        KindCase{"date-time", Value(DateTime::from_date(ymd(2024, 3, 5))), 'T', false},
        KindCase{"object", Value(std::make_shared<Object>()), 'O', false},
        KindCase{"null object", Value(ObjectRef()), 'O', false},
        KindCase{"array", Value(std::make_shared<Array>(2)), 'A', false}),
    test_cases::by_name);

TEST(Value, ReleasedObjectReadsAsNull) {
    auto o = std::make_shared<Object>();
    const Value v(o);
    EXPECT_FALSE(v.is_null());
    EXPECT_EQ(v.as_object(), o);
    // The shared pointer still holds the object here, so it is the release, not destruction, that
    // turns the value null.
    o->release();
    EXPECT_TRUE(v.is_null());
    EXPECT_EQ(v.as_object(), nullptr);
    EXPECT_FALSE(v.is_empty());
}

TEST(Value, NumbersKeepTheirDecimals) {
    EXPECT_EQ(Value(1.5, 3).decimals(), 3);
    EXPECT_EQ(Value(7).decimals(), 0);
    // Currency is held as a count of ten-thousandths: 15000 stands for 1.5 and reports 4 decimals.
    EXPECT_EQ(Value(Currency{15000}).decimals(), 4);
    EXPECT_DOUBLE_EQ(Value(Currency{15000}).as_number(), 1.5);
    // Numbers are not read out of texts; asking for one throws.
    EXPECT_THROW(Value("x").as_number(), std::logic_error);
}

TEST_F(WithSettings, UnsetDecimalsFollowTheSetting) {
    settings().decimals = 5;
    // No decimals are given here, so they come from the setting instead of the digits of 1.5.
    EXPECT_EQ(Value(1.5).decimals(), 5);
}

// An empty expected means that the two values cannot be compared at all, which is different from
// unequal.
struct CompareCase {
    Value a, b;
    TextCompare mode;
    std::optional<int> expected;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.a, c.b, c.mode, c.expected);
}

class Comparisons : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Comparisons, FollowTheLanguage) {
    const auto& c = GetParam();
    EXPECT_EQ(compare(c.a, c.b, c.mode), c.expected)
        << canonical_text(c.a) << " vs " << canonical_text(c.b);
}

// Short names that keep the rows below readable. Loose compares only as far as the right text
// goes, so "abc" matches "ab" and an empty right side, but "ab" against "abc" gives -1. Exact
// compares whole texts and ignores trailing blanks. Strict counts those blanks too.
constexpr auto L = TextCompare::Loose;
constexpr auto E = TextCompare::Exact;
constexpr auto S = TextCompare::Strict;

// Swapping the sides can change a Loose result: "ab " against "ab" is 0, "ab" against "ab " is -1.
// Letters are ordered by code, so "B" comes before "a" and "ä" after "z".
INSTANTIATE_TEST_SUITE_P(
    Texts, Comparisons,
    ::testing::Values(CompareCase{"abc", "abc", L, 0}, CompareCase{"abc", "ab", L, 0},
                      CompareCase{"ab", "abc", L, -1}, CompareCase{"abc", "ab ", L, 1},
                      CompareCase{"ab", "ab ", L, -1}, CompareCase{"ab ", "ab", L, 0},
                      CompareCase{"ab", "", L, 0}, CompareCase{"", "ab", L, -1},
                      CompareCase{"abc", "ab", E, 1}, CompareCase{"ab", "ab ", E, 0},
                      CompareCase{"ab ", "ab", E, 0}, CompareCase{"ab", "", E, 1},
                      CompareCase{"", "  ", E, 0}, CompareCase{"ab ", "ab", S, 1},
                      CompareCase{"ab", "ab", S, 0}, CompareCase{"B", "a", E, -1},
                      CompareCase{"\xC3\xA4", "z", E, 1}));

// By the bytes of the 1252 page: – 0x96 before ÿ 0xFF, „ 0x84 before –; the
// page cannot hold Ω, which follows every byte; a malformed byte comes last.
INSTANTIATE_TEST_SUITE_P(CodePageOrder, Comparisons,
                         ::testing::Values(CompareCase{"\xE2\x80\x93", "\xC3\xBF", S, -1},
                                           CompareCase{"a\xE2\x80\x93", "a\xE2\x80\x9E", L, 1},
                                           CompareCase{"\xCE\xA9", "\xC3\xBF", E, 1},
                                           CompareCase{"\xFF", "\xCE\xA9", E, 1},
                                           CompareCase{"\xC3", "\xC3\xA9", S, 1}));

// Two to the 60th and the number after it become the same double, so integers must be compared as
// integers. A date equals the date-time at its midnight and comes before any later moment of that
// day; an empty date comes before real ones. Nulls and unlike kinds such as text and number give
// no result.
INSTANTIATE_TEST_SUITE_P(
    Mixed, Comparisons,
    ::testing::Values(
        CompareCase{Value(2), Value(2.0, 2), L, 0},
        CompareCase{Value(Currency{25000}), Value(2.5), L, 0},
        CompareCase{Value(Currency{25000}), Value(3), L, -1},
        CompareCase{Value(int64_t{1} << 60), Value((int64_t{1} << 60) + 1), L, -1},
        CompareCase{Value(ymd(2024, 3, 5)), Value(DateTime::from_date(ymd(2024, 3, 5))), L, 0},
        CompareCase{Value(ymd(2024, 3, 5)), Value(DateTime::from_date(ymd(2024, 3, 5), 1)), L, -1},
        CompareCase{Value(Date()), Value(DateTime()), L, 0},
        CompareCase{Value(Date()), Value(ymd(1, 1, 1)), L, -1},
        CompareCase{Value(false), Value(true), L, -1},
        CompareCase{Value(), Value(), L, std::nullopt},
        CompareCase{Value::null(Kind::Number), Value(1), L, std::nullopt},
        CompareCase{Value("1"), Value(1), L, std::nullopt},
        CompareCase{Value(ymd(2024, 3, 5)), Value("05.03.2024"), L, std::nullopt}));

// equals takes no mode here and follows the exact setting, which must be off at the start for the
// first check. Turning it on makes "abc" and "ab" differ, though trailing blanks still do not
// count. A null on one side gives no answer, not false.
TEST_F(WithSettings, ExactSettingDecidesTheDefault) {
    EXPECT_EQ(equals(Value("abc"), Value("ab")), true);
    settings().exact = true;
    EXPECT_EQ(equals(Value("abc"), Value("ab")), false);
    EXPECT_EQ(equals(Value("ab"), Value("ab  ")), true);
    EXPECT_EQ(equals(Value("ab"), Value::null(Kind::Text)), std::nullopt);
}

// Two separate objects differ even when both are freshly made and alike.
TEST(Value, ObjectsAreEqualByIdentity) {
    auto a = std::make_shared<Object>();
    EXPECT_EQ(equals(Value(a), Value(a)), true);
    EXPECT_EQ(equals(Value(a), Value(std::make_shared<Object>())), false);
}

// Unlike equals, this gives a plain yes or no: two nulls match whatever their kinds, a null does
// not match an empty text, and unlike kinds are simply different. Only blanks at the end are
// overlooked, not those in front.
TEST(Value, EqualIgnoringTrailingBlanks) {
    EXPECT_TRUE(equal_ignoring_trailing_blanks(Value("ab  "), Value("ab")));
    EXPECT_FALSE(equal_ignoring_trailing_blanks(Value("abc"), Value("ab")));
    EXPECT_FALSE(equal_ignoring_trailing_blanks(Value(" ab"), Value("ab")));
    EXPECT_TRUE(equal_ignoring_trailing_blanks(Value(), Value::null(Kind::Text)));
    EXPECT_FALSE(equal_ignoring_trailing_blanks(Value(""), Value()));
    EXPECT_TRUE(equal_ignoring_trailing_blanks(Value(3), Value(3.0)));
    EXPECT_FALSE(equal_ignoring_trailing_blanks(Value(3), Value("3")));
}

struct NumberTextCase {
    double n;
    int width, decimals;
    const char* expected;
};

void PrintTo(const NumberTextCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.n, c.width, c.decimals, c.expected);
}

class NumberTexts : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberTexts, AsStrWritesThem) {
    const auto& c = GetParam();
    // The point is passed explicitly, so these rows do not depend on the settings.
    EXPECT_EQ(number_text(c.n, c.width, c.decimals, '.'), c.expected)
        << c.n << " in " << c.width << "," << c.decimals;
}

// Halves round away from zero, going by the decimal form: 1.005 gives 1.01 although the stored
// double lies slightly below it. If the text is too wide, decimals are dropped first: 3.14159 with
// 3 decimals in width 4 becomes "3.14", and 9.96 with 1 in width 3 becomes " 10". Stars fill the
// width when even the whole part does not fit. A negative number that rounds to zero loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTexts,
    ::testing::Values(NumberTextCase{5, 2, 0, " 5"}, NumberTextCase{42, 10, 0, "        42"},
                      NumberTextCase{2.5, 3, 0, "  3"}, NumberTextCase{-2.5, 3, 0, " -3"},
                      NumberTextCase{2.675, 5, 2, " 2.68"}, NumberTextCase{1.005, 4, 2, "1.01"},
                      NumberTextCase{-1.005, 5, 2, "-1.01"}, NumberTextCase{0.125, 5, 2, " 0.13"},
                      NumberTextCase{3.14159, 4, 3, "3.14"}, NumberTextCase{3.14159, 2, 3, " 3"},
                      NumberTextCase{12.5, 2, 1, "13"}, NumberTextCase{9.96, 3, 1, " 10"},
                      NumberTextCase{99.96, 4, 1, " 100"}, NumberTextCase{5000, 3, 0, "***"},
                      NumberTextCase{-100, 3, 0, "***"}, NumberTextCase{-0.4, 2, 0, " 0"},
                      NumberTextCase{-0.001, 5, 2, " 0.00"}, NumberTextCase{1e20, 5, 0, "*****"},
                      NumberTextCase{123456789012.345, 16, 2, " 123456789012.35"},
                      NumberTextCase{0, 1, 2, "0"}, NumberTextCase{7, 0, 0, ""}));

// A point passed by the caller wins over the setting.
TEST_F(WithSettings, NumberTextUsesThePointSetting) {
    settings().point = ',';
    EXPECT_EQ(number_text(12.5, 6, 2), " 12,50");
    EXPECT_EQ(number_text(12.5, 6, 2, '.'), " 12.50");
}

struct CanonicalCase {
    Value value;
    const char* expected;
};

void PrintTo(const CanonicalCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.value, c.expected);
}

// The expected texts hold only under these date, century, hour and point settings. The old ones
// are saved during construction, which comes before SetUp changes them.
class CanonicalTexts : public ::testing::TestWithParam<CanonicalCase> {
protected:
    void SetUp() override {
        settings().date_format = DateFormat::German;
        settings().century = true;
        settings().hours = 24;
        settings().point = ',';
    }
    void TearDown() override { settings() = saved_; }
    Settings saved_ = settings();
};

TEST_P(CanonicalTexts, AsListsStoreThem) {
    EXPECT_EQ(canonical_text(GetParam().value), GetParam().expected);
}

// Whole numbers drop their decimals, and 1.5 is written with two whatever its own count says. The
// point stays "." although the setting is a comma. Currency keeps four decimals, so 70000 gives
// "7.0000". A null is written like an empty value of its kind, but a null date has two blanks for
// the year where an empty date has four under this century setting.
INSTANTIATE_TEST_SUITE_P(
    Values, CanonicalTexts,
    ::testing::Values(
        CanonicalCase{Value(" a b "), " a b "}, CanonicalCase{Value(true), ".T."},
        CanonicalCase{Value(false), ".F."}, CanonicalCase{Value::null(Kind::Logical), ".F."},
        CanonicalCase{Value(5.0, 2), "5"}, CanonicalCase{Value(5), "5"},
        CanonicalCase{Value(1.5, 1), "1.50"}, CanonicalCase{Value(-1.005, 3), "-1.01"},
        CanonicalCase{Value(1e20), "100000000000000000000"},
        CanonicalCase{Value(12345678901234.5), "12345678901234.5"},
        CanonicalCase{Value::null(Kind::Number), "0"},
        CanonicalCase{Value(Currency{-12345}), "-1.2345"},
        CanonicalCase{Value(Currency{70000}), "7.0000"},
        CanonicalCase{Value::null(Kind::Currency), "0"},
        CanonicalCase{Value(ymd(2024, 3, 5)), "05.03.2024"},
        CanonicalCase{Value(Date()), "  .  .    "},
        CanonicalCase{Value::null(Kind::Date), "  .  .  "},
        CanonicalCase{Value(*DateTime::from_parts(2024, 3, 5, 14, 7, 9)), "05.03.2024 14:07:09"},
        CanonicalCase{Value::null(Kind::DateTime), "  .  .     :  :  "}, CanonicalCase{Value(), ""},
        CanonicalCase{Value(std::make_shared<Object>()), ""}));

}  // namespace
}  // namespace rt
