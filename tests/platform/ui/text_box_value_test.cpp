// A text box reads what is typed in its value's kind, by the run time's
// settings; typed into boxes bound to fields, every kind reaches its field.
#include <gtest/gtest.h>

#include <string>

#include "platform/table/table.h"
#include "platform/ui/text_box_value.h"
#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/typing.h"

namespace {

// While alive: point ",", separator ".", German dates with the century.
class GermanSettings {
public:
    // The settings are saved in either case but changed only when on is true, so a test can pass
    // its case's flag straight in.
    explicit GermanSettings(bool on) : saved_(rt::settings()) {
        if (!on) return;
        rt::settings().point = ',';
        rt::settings().separator = '.';
        rt::settings().date_format = rt::DateFormat::German;
        rt::settings().century = true;
        rt::settings().hours = 24;
    }
    // Puts back all settings and not only the five changed above, so whatever else a test altered
    // meanwhile is undone too.
    ~GermanSettings() { rt::settings() = saved_; }

private:
    // A copy, since a reference would follow the changes and leave nothing to restore.
    rt::Settings saved_;
};

// Turns a value of any kind into text, so that one EXPECT_EQ serves them all and a failure shows
// both sides.
std::string shown(const rt::Value& v) {
    return test_cases::printed(v);
}

struct TypedCase {
    const char* name;
    bool german;
    const char* typed;
    // The value before typing. Its kind decides how the text is read, and it is also the result
    // when the text names no valid value of that kind.
    rt::Value like;
    rt::Value expected;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.german, c.typed, c.like, c.expected);
}

class TypedValue : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValue, KeepsTheKindOfTheValue) {
    const TypedCase& c = GetParam();
    // Must exist before the text is read, because typed_value goes by the settings in force at the
    // call.
    GermanSettings settings(c.german);
    const rt::Value v = ui::typed_value(c.typed, c.like);
    EXPECT_EQ(shown(v), shown(c.expected));
}

// Differs from the dates typed in the cases, so a case that keeps the old value can be told from
// one that took the text.
const rt::Date kNewYear = *rt::Date::from_ymd(2020, 1, 1);

// Blank text gives the empty value of the kind: 0, no date or false. Text that can't be read keeps
// the old value, as with the 31st of February, the hour 25 or an "x" for a logical. An integer
// typed as "2,5" rounds to 3, and a currency counts ten-thousandths, so "12,3456" is 123456. A
// null still has a kind, which is enough to read a date.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedValue,
    ::testing::Values(
        TypedCase{"number", false, "1,234.5", rt::Value(0.0), rt::Value(1234.5)},
        TypedCase{"number_german", true, "1.234,5", rt::Value(0.0), rt::Value(1234.5)},
        TypedCase{"number_negative_german", true, " -0,25", rt::Value(0.0), rt::Value(-0.25)},
        TypedCase{"number_blank", false, "   ", rt::Value(7.0), rt::Value(0.0)},
        TypedCase{"integer", false, "  42", rt::Value(int64_t(0)), rt::Value(int64_t(42))},
        TypedCase{"integer_rounds", true, "2,5", rt::Value(int64_t(0)), rt::Value(int64_t(3))},
        TypedCase{"currency_german", true, "12,3456", rt::Value(rt::Currency{}),
                  rt::Value(rt::Currency{123456})},
        TypedCase{"date", false, "01/15/2024", rt::Value(rt::Date()),
                  rt::Value(*rt::Date::from_ymd(2024, 1, 15))},
        TypedCase{"date_german", true, "15.01.2024", rt::Value(rt::Date()),
                  rt::Value(*rt::Date::from_ymd(2024, 1, 15))},
        TypedCase{"date_blank_template", true, "  .  .    ", rt::Value(kNewYear),
                  rt::Value(rt::Date())},
        TypedCase{"date_naming_no_day_kept", true, "31.02.2024", rt::Value(kNewYear),
                  rt::Value(kNewYear)},
        TypedCase{"date_of_typed_null", true, "15.01.2024", rt::Value::null(rt::Kind::Date),
                  rt::Value(*rt::Date::from_ymd(2024, 1, 15))},
        TypedCase{"datetime_german", true, "15.01.2024 14:05:09", rt::Value(rt::DateTime()),
                  rt::Value(*rt::DateTime::from_parts(2024, 1, 15, 14, 5, 9))},
        TypedCase{"datetime_pm", false, "01/15/2024 02:05 PM", rt::Value(rt::DateTime()),
                  rt::Value(*rt::DateTime::from_parts(2024, 1, 15, 14, 5, 0))},
        TypedCase{"datetime_naming_no_time_kept", true, "15.01.2024 25:00",
                  rt::Value(rt::DateTime::from_date(kNewYear)),
                  rt::Value(rt::DateTime::from_date(kNewYear))},
        TypedCase{"logical_true", false, ".T.", rt::Value(false), rt::Value(true)},
        TypedCase{"logical_yes", false, "y", rt::Value(false), rt::Value(true)},
        TypedCase{"logical_false", false, "F", rt::Value(true), rt::Value(false)},
        TypedCase{"logical_blank", false, " ", rt::Value(true), rt::Value(false)},
        TypedCase{"logical_other_kept", false, "x", rt::Value(true), rt::Value(true)},
        TypedCase{"text_as_typed", true, "1.234,5 ", rt::Value(""), rt::Value("1.234,5 ")}),
    test_cases::by_name);

// Showing is not the exact reverse of reading: "1.234,5" is accepted when typed, but the number
// shows without the separator, as "1234,5". Text passes through unchanged, even when it looks like
// a number.
TEST(TypedValue, ANumberShowsWithThePointSetting) {
    GermanSettings settings(true);
    EXPECT_EQ(ui::value_text(rt::Value(1234.5)), "1234,5");
    EXPECT_EQ(ui::value_text(rt::Value(int64_t(12))), "12");
    EXPECT_EQ(ui::value_text(rt::Value(*rt::Date::from_ymd(2024, 1, 15))), "15.01.2024");
    EXPECT_EQ(ui::value_text(rt::Value("1.5")), "1.5");
}

// Names a field in record 2 of a fixture table, what is typed into a box bound to it, and the
// value the field must then hold.
struct FieldCase {
    const char* name;
    const char* table;
    const char* field;
    const char* typed;
    char kind;  // the field value's type letter, before and after
    rt::Value expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.table, c.field, c.typed, c.kind, c.expected);
}

class TypedIntoField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TypedIntoField, ReachesTheFieldInItsKind) {
    const FieldCase& c = GetParam();
    GermanSettings settings(true);
    test_files::TempDir dir;
    // A copy in the temporary folder, because leaving the box writes to the table.
    const std::string path = dir.copy_fixture(std::string(c.table) + ".dbf");
    table::Session& s = table::Session::current();
    const int area = s.use({path, "", 0, true, false});
    ASSERT_GT(area, 0);
    s.select(area);
    table::Table* t = s.table(area);
    ASSERT_TRUE(t->go_to(2));

    auto form = ui::create_form<ui::Form>();
    auto* box = form->add_object<ui::TextBox>("txtValue");
    box->set(ui::Prop::ControlSource, rt::Value(std::string(c.table) + "." + c.field));
    auto* other = form->add_object<ui::TextBox>("txtOther");
    form->show(0);
    form->refresh();
    // The kind is checked before typing as well, since the box takes it from the field and reads
    // the typed text by it.
    EXPECT_EQ(box->value().type_letter(), c.kind);
    // If the field already held the expected value, the check after leaving the box would pass
    // without any write.
    EXPECT_NE(shown(t->field(c.field)), shown(c.expected)) << "the typing changes the field";
    box->set_focus();
    typing::type_over(*box, c.typed);
    // The box has the new value while it still has the focus; the field is checked only after the
    // focus has moved on.
    EXPECT_EQ(shown(box->value()), shown(c.expected));
    other->set_focus();
    EXPECT_EQ(shown(t->field(c.field)), shown(c.expected));
    form->release();
    // Closed by hand, after the form that uses it and before dir is destroyed on return.
    s.close(area);
}

// The German settings apply to all of these, so the point in "1.234" separates thousands and the
// integer becomes 1234.
INSTANTIATE_TEST_SUITE_P(
    Fields, TypedIntoField,
    ::testing::Values(
        FieldCase{"date", "varfields", "DUE", "15.01.2024", 'D',
                  rt::Value(*rt::Date::from_ymd(2024, 1, 15))},
        FieldCase{"datetime", "varfields", "CHANGED", "15.01.2024 14:05:09", 'T',
                  rt::Value(*rt::DateTime::from_parts(2024, 1, 15, 14, 5, 9))},
        FieldCase{"integer", "varfields", "ITEMNO", "1.234", 'I', rt::Value(int64_t(1234))},
        FieldCase{"number", "customers", "BALANCE", "1.234,5", 'N', rt::Value(1234.5)},
        FieldCase{"logical", "customers", "ACTIVE", "F", 'L', rt::Value(false)},
        FieldCase{"text", "customers", "ZIP", "D-123", 'C', rt::Value("D-123")}),
    test_cases::by_name);

// A box's DateFormat orders its dates whatever the date setting, shown and
// typed alike; 0 leaves them to the setting.
TEST(TextBoxDateFormat, ShowsAndReadsDatesInItsOwnFormat) {
    // The whole set is saved and put back at the end; the checks in between are EXPECTs, which
    // don't leave the test early.
    const rt::Settings saved = rt::settings();
    rt::settings().date_format = rt::DateFormat::American;
    rt::settings().century = true;
    auto form = ui::create_form<ui::Form>();
    auto* box = form->add_object<ui::TextBox>("txtDate");
    box->set_value(rt::Value(*rt::Date::from_ymd(2026, 1, 31)));
    EXPECT_EQ(box->shown_text(), "01/31/2026");
    // The text shown changes at once, without the value being set again.
    box->set(ui::Prop::DateFormat, rt::Value(5));
    EXPECT_EQ(box->shown_text(), "31.01.2026");
    form->show(0);
    box->set_focus();
    typing::type_over(*box, "05.02.2026");
    // By the American setting the typed text would mean the 2nd of May. Getting the 5th of
    // February shows that the box's own format also governs reading.
    EXPECT_EQ(shown(box->value()), shown(rt::Value(*rt::Date::from_ymd(2026, 2, 5))));
    box->set(ui::Prop::DateFormat, rt::Value(11));
    box->set_value(rt::Value(*rt::DateTime::from_parts(2026, 2, 5, 14, 5, 9)));
    // The day comes first here too, now with slashes: the value is the 5th of February. The hours
    // setting is not touched in this test, and the text expects a 12-hour clock, so 14:05:09 shows
    // as 02:05:09 PM.
    EXPECT_EQ(box->shown_text(), "05/02/2026 02:05:09 PM");
    form->release();
    rt::settings() = saved;
}

}  // namespace
