// Typed values from texts, under German dates with century and the comma.
#include "proclib/value_conversions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/settings.h"
#include "platform/ui/main_window.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;
using ui::DialogKind;
using ui::DialogRequest;

// The result of from_ymd is dereferenced unchecked, so pass only dates that exist; the empty date
// is written as rt::Date() in the expectations.
Value date(int y, int m, int d) {
    return Value(*rt::Date::from_ymd(y, m, d));
}

Value at(int y, int mo, int d, int h, int mi, int s) {
    return Value(*rt::DateTime::from_parts(y, mo, d, h, mi, s));
}

// Changes settings shared by the whole process and restores them in the destructor. saved_ has an
// initializer, which runs before the constructor body, so it holds the settings as they were
// before the changes.
class GermanSettings {
protected:
    GermanSettings() {
        rt::settings().date_format = rt::DateFormat::German;
        rt::settings().century = true;
        rt::settings().hours = 24;
        rt::settings().point = ',';
        rt::settings().decimals = 2;
        ui::main_window().add_property("lIsService", false);
        // Set as well as added, so the value is false even if an earlier test left the property at
        // true.
        ui::main_window().set_property("lIsService", false);
    }
    ~GermanSettings() { rt::settings() = saved_; }
    rt::Settings saved_ = rt::settings();
    ui::GTestResponder responder;
};

struct ConversionCase {
    Value text;
    Value type;
    Value result;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.type, c.result);
}

class Str2Type : public GermanSettings, public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Str2Type, TheTextAsTheType) {
    const ConversionCase& c = GetParam();
    // The comparison comes from value_equality.h, which looks at type letter, null state and
    // content. The decimals given in Value(12.0, 2) are therefore not compared.
    EXPECT_EQ(proclib::STR2TYPE(c.text, c.type), c.result);
    // These cases must also stay silent. An impossible date with type T gives an empty value
    // without a window, while type D reports it, as the failure tests show.
    EXPECT_TRUE(responder.seen(DialogKind::Wait).empty());
}

// The type counts by its first letter in either case, so "Date" works like "D". A logical needs
// its dots: ".T. oder" is true, "T" is false. Numbers stop at the first character that does not
// fit, so "12ab" gives 12. Currency counts ten-thousandths, so "12,5" becomes 125000. An unknown,
// empty or missing type, or an input that is no text, gives the empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Str2Type,
    ::testing::Values(
        ConversionCase{"05.03.2024", "D", date(2024, 3, 5)},
        ConversionCase{"05/03/2024", "d", date(2024, 3, 5)},
        ConversionCase{"05.03.2024", "Date", date(2024, 3, 5)},
        ConversionCase{".t.", "L", Value(true)}, ConversionCase{".T. oder", "L", Value(true)},
        ConversionCase{"T", "L", Value(false)}, ConversionCase{"12ab", "N", Value(12.0, 2)},
        ConversionCase{"12,375x", "N", Value(12.375, 3)}, ConversionCase{"x", "N", Value(0.0, 2)},
        ConversionCase{"abc", "C", "abc"},
        ConversionCase{"05.03.2024 14:07:09", "T", at(2024, 3, 5, 14, 7, 9)},
        ConversionCase{"kein Datum", "T", Value(rt::DateTime())},
        ConversionCase{"31.02.2024 10:00", "T", Value(rt::DateTime())},
        ConversionCase{"12,5", "Y", Value(rt::Currency{125000})},
        ConversionCase{"05.03.2024", "X", ""}, ConversionCase{"1", "O", ""},
        ConversionCase{"05.03.2024", "", ""}, ConversionCase{"05.03.2024", Value(), ""},
        ConversionCase{Value(5), "N", ""}, ConversionCase{"5", Value(1), ""}));

class Str2TypeFailure : public GermanSettings, public ::testing::Test {};

TEST_F(Str2TypeFailure, ANumberNoCurrencyHoldsShowsTheWaitWindowAndGivesZero) {
    EXPECT_EQ(proclib::STR2TYPE("1e999", "Y"), Value(rt::Currency{}));
    // This one is a finite number but too large: 1e15 times 10000 steps per unit is 1e19, more
    // than a 64-bit integer holds.
    EXPECT_EQ(proclib::STR2TYPE("-1e15", "Y"), Value(rt::Currency{}));
    EXPECT_EQ(responder.seen(DialogKind::Wait).size(), 2u);
    // The message quotes the input as it was given, not the value it was read as.
    EXPECT_EQ(responder.seen(DialogKind::Wait)[0].text, "Umwandlung <1e999> in Typ Y misslungen!");
}

// Unlike type T, type D reports the failure, in a window that stays at most 10000 milliseconds,
// and still returns a value of the date type.
TEST_F(Str2TypeFailure, ANonExistentDateShowsTheWaitWindowAndGivesTheEmptyDate) {
    EXPECT_EQ(proclib::STR2TYPE("31.02.2024", "D"), Value(rt::Date()));
    EXPECT_EQ(responder.seen(DialogKind::Wait),
              (std::vector<DialogRequest>{{.kind = DialogKind::Wait,
                                           .text = "Umwandlung <31.02.2024> in Typ D misslungen!",
                                           .timeout_ms = 10000}}));
}

class GetOrgVal : public GermanSettings, public ::testing::TestWithParam<ConversionCase> {};

TEST_P(GetOrgVal, TheValueTheTextStandsFor) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(proclib::GetOrgVal(c.text, c.type), c.result);
}

// Without a type the form of the text decides. A type only moves between date and time: "D" drops
// the time, "T" and "U" add a missing one as midnight or zero seconds, and "N" leaves a date a
// date. The year 24 becomes 1924. Comma and point both mark decimals. A text that fits nothing,
// such as " 12" with its leading blank or a 13th month, comes back unchanged, as do values that
// are no text.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetOrgVal,
    ::testing::Values(
        ConversionCase{"05.03.2024", {}, date(2024, 3, 5)},
        ConversionCase{"05.03.2024 14:07:09", {}, at(2024, 3, 5, 14, 7, 9)},
        ConversionCase{"05.03.2024 14:07:09", "D", date(2024, 3, 5)},
        ConversionCase{"05.03.2024 14:07", "U", at(2024, 3, 5, 14, 7, 0)},
        ConversionCase{"05.03.2024", "T", at(2024, 3, 5, 0, 0, 0)},
        ConversionCase{"05.03.2024", "N", date(2024, 3, 5)},
        ConversionCase{"05.03.24", {}, date(1924, 3, 5)},
        ConversionCase{"12,5", {}, Value(12.5, 1)}, ConversionCase{"12.5", {}, Value(12.5, 1)},
        ConversionCase{"12", {}, Value(12.0, 0)},
        ConversionCase{"1.234567", "N", Value(1.234567, 6)}, ConversionCase{"abc", {}, "abc"},
        ConversionCase{"", {}, ""}, ConversionCase{" 12", {}, " 12"},
        ConversionCase{"05.13.2024", {}, "05.13.2024"},
        ConversionCase{"31.02.2024 10:00:00", {}, "31.02.2024 10:00:00"},
        ConversionCase{Value(7), {}, Value(7)}, ConversionCase{Value(true), "C", Value(true)}));

TEST(Type2Str, TheCanonicalText) {
    // Restored by hand at the end. The checks in between are not fatal, so the restoring line is
    // reached even when one of them fails.
    const rt::Settings saved = rt::settings();
    rt::settings().decimals = 2;
    EXPECT_EQ(proclib::TYPE2STR(Value(1.5)), "1.50");
    EXPECT_EQ(proclib::TYPE2STR(Value(true)), ".T.");
    EXPECT_EQ(proclib::TYPE2STR(Value::null(rt::Kind::Number)), "0");
    EXPECT_EQ(proclib::TYPE2STR(Value("x")), "x");
    rt::settings() = saved;
}

}  // namespace
