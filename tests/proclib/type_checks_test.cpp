// Objects and forms, the type of a text by its form, decimals shown, aliases
// and values by position.
#include "proclib/type_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/settings.h"
#include "platform/ui/label.h"
#include "platform/ui/main_window.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

TEST(IsObject, OnlyALiveObject) {
    auto o = std::make_shared<rt::Object>();
    EXPECT_TRUE(proclib::is_object(Value(rt::ObjectRef(o))));
    EXPECT_FALSE(proclib::is_object(Value(rt::ObjectRef())));
    EXPECT_FALSE(proclib::is_object(Value()));
    EXPECT_FALSE(proclib::is_object(Value("o")));
    // Made while the object is alive. After release the shared pointer still holds it, so a test
    // for null would not be enough: is_object has to notice the release itself.
    const Value released{rt::ObjectRef(o)};
    o->release();
    EXPECT_FALSE(proclib::is_object(released));
}

// A label is an object too but not a form, so being alive is not enough. Without an argument the
// active form of the main window is judged instead.
TEST(FormIsObject, TheActiveFormOrTheObjectGiven) {
    auto form = ui::create_form<ui::Form>();
    ASSERT_TRUE(form);
    auto label = std::make_shared<ui::Label>();
    EXPECT_TRUE(proclib::FormIsObject(Value(rt::ObjectRef(form))));
    EXPECT_FALSE(proclib::FormIsObject(Value(rt::ObjectRef(label))));
    EXPECT_FALSE(proclib::FormIsObject(Value(rt::ObjectRef(std::make_shared<rt::Object>()))));
    EXPECT_FALSE(proclib::FormIsObject(Value("form")));

    ui::main_window().set_active_form(nullptr);
    EXPECT_FALSE(proclib::FormIsObject());
    ui::main_window().set_active_form(form.get());
    EXPECT_TRUE(proclib::FormIsObject());
    // The main window was given a bare pointer, so it is cleared before the form is released.
    ui::main_window().set_active_form(nullptr);
    form->release();
}

struct TypeCase {
    Value text;
    std::string type;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.type);
}

// What counts as a date depends on the settings, so each case runs with the German format and the
// century on. saved_ is initialised before the constructor body changes anything, and the
// destructor restores it.
class StringType : public ::testing::TestWithParam<TypeCase> {
protected:
    StringType() {
        rt::settings().date_format = rt::DateFormat::German;
        rt::settings().century = true;
    }
    ~StringType() override { rt::settings() = saved_; }
    rt::Settings saved_ = rt::settings();
};

TEST_P(StringType, ByTheFormAlone) {
    EXPECT_EQ(proclib::StringType(GetParam().text), GetParam().type) << GetParam().text.as_text();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringType,
    ::testing::Values(
        TypeCase{"", "C"}, TypeCase{" \t\r\n", "C"}, TypeCase{"abc", "C"}, TypeCase{"_x", "C"},
        TypeCase{"$12", "Y"}, TypeCase{"$12.50", "Y"}, TypeCase{"$", "C"}, TypeCase{"$1a", "C"},
        TypeCase{".true.", "L"}, TypeCase{".T.", "L"}, TypeCase{".f.", "L"},
        TypeCase{".FALSE.", "L"}, TypeCase{".x.", "C"}, TypeCase{"12", "I"}, TypeCase{"-12", "I"},
        TypeCase{"+7", "I"}, TypeCase{"12.5", "N"}, TypeCase{"12.0", "I"}, TypeCase{"1e3", "I"},
        TypeCase{"1.5E-2", "N"}, TypeCase{".5", "N"}, TypeCase{"12.", "C"}, TypeCase{"1e", "C"},
        TypeCase{"--1", "C"}, TypeCase{"05.03.2024", "D"}, TypeCase{"5/3/2024", "D"},
        TypeCase{"31.02.2024", "C"}, TypeCase{"05.03/2024", "C"}, TypeCase{"05.03.2024.", "C"},
        TypeCase{"{05.03.2024}", "D"}, TypeCase{"{^2024-03-05}", "D"}, TypeCase{"{}", "D"},
        TypeCase{"{ / / }", "D"}, TypeCase{"^2024-03-05", "D"},
        TypeCase{"^2024/03/05 10:00:00", "D"}, TypeCase{"^2024-02-30", "C"},
        TypeCase{"  /  /    ", "D"}, TypeCase{"//", "D"}, TypeCase{"  .  .    ", "C"},
        TypeCase{"(1+2)", "C"}, TypeCase{"MESSAGEBOX('x')", "C"}, TypeCase{"1+2", "C"},
        TypeCase{std::string(" 42\x1a\0", 5), "I"}, TypeCase{"\v7\f", "I"}));

// A value that is not a text is judged by its own type, with whole numbers still told apart from
// fractions. An empty value gives X.
INSTANTIATE_TEST_SUITE_P(Values, StringType,
                         ::testing::Values(TypeCase{Value(5), "I"}, TypeCase{Value(5.5), "N"},
                                           TypeCase{Value(true), "L"}, TypeCase{Value(), "X"},
                                           TypeCase{Value(*rt::Date::from_ymd(2024, 1, 1)), "D"}));

struct FloatCase {
    Value number;
    bool shows_point;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.shows_point);
}

class IsFloat : public ::testing::TestWithParam<FloatCase> {};

// The point is set to a comma, so a search for a fixed full stop in the shown number would fail
// here.
TEST_P(IsFloat, WhenTheTextShowsThePoint) {
    const rt::Settings saved = rt::settings();
    rt::settings().point = ',';
    EXPECT_EQ(proclib::isfloat(GetParam().number), GetParam().shows_point);
    rt::settings() = saved;
}

// The decimals shown decide, not the value: 5.0 with two decimals counts, with none it does not. A
// currency value counts as well, while a text does not even if it contains a point.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsFloat,
    ::testing::Values(FloatCase{Value(5.0, 0), false}, FloatCase{Value(5.0, 2), true},
                      FloatCase{Value(5.25, 1), true}, FloatCase{Value(5), false},
                      FloatCase{Value(rt::Currency{50000}), true}, FloatCase{Value("5.5"), false}));

// Without a point the whole text is returned, a leading point leaves nothing, and a number gives
// an empty text.
TEST(GetAlias, ThePartBeforeTheFirstPoint) {
    EXPECT_EQ(proclib::getalias("kunden.name"), "kunden");
    EXPECT_EQ(proclib::getalias("a.b.c"), "a");
    EXPECT_EQ(proclib::getalias("name"), "name");
    EXPECT_EQ(proclib::getalias(".x"), "");
    EXPECT_EQ(proclib::getalias(Value(3)), "");
}

struct PositionCase {
    Value num;
    std::vector<Value> values;
    Value result;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.num, c.values, c.result);
}

class ListPt : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ListPt, TheValueAtThePosition) {
    EXPECT_EQ(proclib::listpt(GetParam().num, GetParam().values), GetParam().result);
}

// Positions count from 1, and a fraction is cut off, so 2.9 picks the second value. Outside the
// list the result is an empty value suited to the type of the first one: an empty text, 0 without
// decimals, or false. A date gives an empty text, and an empty list gives false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListPt,
    ::testing::Values(PositionCase{2, {"Mo", "Di", "Mi"}, "Di"},
                      PositionCase{0, {"Mo", "Di", "Mi"}, ""},
                      PositionCase{4, {"Mo", "Di", "Mi"}, ""}, PositionCase{-1, {"Mo"}, ""},
                      PositionCase{0, {Value(1), Value(2)}, Value(0.0, 0)},
                      PositionCase{9, {Value(1.5), Value(2)}, Value(0.0, 0)},
                      PositionCase{2, {Value(1), Value(2)}, Value(2)},
                      PositionCase{3, {Value(true)}, Value(false)},
                      PositionCase{1, {}, Value(false)}, PositionCase{2.9, {"a", "b"}, "b"},
                      PositionCase{3, {Value(*rt::Date::from_ymd(2024, 1, 1))}, ""}));

// The 26th value is present, yet its position is treated as out of range and gives the numeric 0.
TEST(ListPt, AtMostTwentyFiveValues) {
    std::vector<Value> values;
    for (int i = 1; i <= 26; ++i) values.emplace_back(i);
    EXPECT_EQ(proclib::listpt(25, values), Value(25));
    EXPECT_EQ(proclib::listpt(26, values), Value(0.0, 0));
}

}  // namespace
