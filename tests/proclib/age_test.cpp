// Ages in completed units, the corrected age of a preterm child and the
// body-surface area by its seven formulas.
#include "proclib/age.h"

#include <gtest/gtest.h>

#include <string>

#include "proclib/body_surface.h"
#include "tests/proclib/date_cases.h"

namespace {

using namespace proclib;
using namespace proclib_test;
using rt::Value;

// The tests run tables of dates and measures through pers_age, GetKorrAlter and bodysurf, and pass
// an empty Value where an argument is missing. The correction for gestation moves the birth date
// forward by what the pregnancy lacks of 40 weeks: at 30 weeks that is 70 days, from 1 January to
// 11 March 2024. Both age functions then count from the moved date. Missing input gives a neutral
// result, 0 or question marks.
struct AgeCase {
    Value birth, reference;
    // D counts days, M months and J years; an empty unit counts years as well.
    const char* unit;
    // 1 applies the correction for gestation. 2 gives what is left over after the larger units:
    // from 15 March 2020 to 20 May 2024 it is 4 years, 2 months and 5 days, so M gives 2 and D
    // gives 5, while M with 0 gives all 50 months.
    int flags;
    Value weeks, days;
    // Negative while a corrected child has not reached the expected date: 1 February lies 39 days
    // before 11 March.
    int64_t age;
};

TEST(PersAge, CompletedUnitsAndTheCorrectionForGestation) {
    const Value born = D(2024, 1, 1);
    // The pair with times shows that calendar days are counted and not spans of 24 hours: 23:00 to
    // 1:00 is two hours but one day.
    const AgeCase cases[] = {
        // At 30 weeks the expected date of birth is 11 March 2024.
        {born, D(2024, 2, 1), "D", 1, Value(30), Value(), -39},
        {born, D(2024, 2, 1), "D", 0, Value(30), Value(), 31},
        // 30 weeks and 3 days: expected on 8 March 2024.
        {born, D(2024, 2, 1), "D", 1, Value(30), Value(3), -36},
        {born, D(2024, 2, 1), "D", 1, Value(0), Value(0), 31},  // 0 weeks count as 40
        {born, D(2025, 3, 10), "J", 1, Value(30), Value(), 0},
        {born, D(2025, 3, 11), "J", 1, Value(30), Value(), 1},
        {born, D(2025, 3, 10), "", 0, Value(), Value(), 1},
        {T(2024, 1, 1, 23, 0, 0), T(2024, 1, 2, 1, 0, 0), "D", 0, Value(), Value(), 1},
        {D(2020, 3, 15), D(2024, 5, 20), "M", 2, Value(), Value(), 2},
        {D(2020, 3, 15), D(2024, 5, 20), "M", 0, Value(), Value(), 50},
        {D(2020, 3, 15), D(2024, 5, 20), "D", 2, Value(), Value(), 5},
        {Value(rt::Date()), D(2024, 5, 20), "D", 0, Value(), Value(), 0},
        {born, Value(), "D", 0, Value(), Value(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pers_age(c.birth, c.reference, Value(c.unit), Value(c.flags), c.weeks, c.days),
                  c.age)
            << rt::canonical_text(c.reference) << " " << c.unit << c.flags;
    // With only the two dates the answer is in completed years, uncorrected.
    EXPECT_EQ(pers_age(D(2020, 3, 15), D(2024, 5, 20)), 4);
}

struct CorrectedCase {
    Value reference;
    const char* long_form;
    const char* short_form;
};

// Born 1 January 2024 at 210 days: expected on 11 March 2024.
TEST(GetKorrAlter, TheCorrectedAgeInEachRange) {
    const Value born = D(2024, 1, 1);
    // Up to the expected date the text gives gestation plus age: 210 + 31 days are 241, or 34
    // weeks and 3 days. After it the count starts anew, first in days, then in weeks and days up
    // to 83 days. From 84 days on it is months and weeks, where the weeks are the full ones since
    // the last completed month: 3 June is 2 months and 23 days after 11 March, so 3 weeks. From
    // one year on it is years and months.
    const CorrectedCase cases[] = {
        {D(2024, 2, 1), "PMA 34 Wo. 3 Tg.", "PMA 34+3"},
        {D(2024, 3, 11), "PMA 40 Wo. 0 Tg.", "PMA 40+0"},  // at the expected date
        {D(2024, 3, 16), "5 Tg.", "5 T"},
        {D(2024, 4, 1), "3 Wo. 0 Tg.", "3 W 0 T"},
        {D(2024, 4, 11), "4 Wo. 3 Tg.", "4 W 3 T"},
        {D(2024, 6, 2), "11 Wo. 6 Tg.", "11 W 6 T"},  // 83 days
        {D(2024, 6, 3), "2 Mon. 3 Wo", "2 M 3 W"},    // 84 days
        {D(2024, 6, 11), "3 Mon. 0 Wo", "3 M 0 W"},
        {D(2025, 3, 10), "11 Mon. 3 Wo", "11 M 3 W"},  // 27 days after 11 February
        {D(2025, 3, 15), "1 Jahr 0 Mon.", "1 J 0 M"},
        {D(2026, 3, 11), "2 Jahre 0 Mon.", "2 J 0 M"},
        {D(2026, 4, 20), "2 Jahre 1 Mon.", "2 J 1 M"},
    };
    for (const auto& c : cases) {
        // The last argument picks the form: 2 is long, 1 is short, and without it the long text
        // gets a prefix.
        EXPECT_EQ(GetKorrAlter(born, c.reference, Value(210), Value(2)), c.long_form);
        EXPECT_EQ(GetKorrAlter(born, c.reference, Value(210), Value(1)), c.short_form);
        EXPECT_EQ(GetKorrAlter(born, c.reference, Value(210)),
                  std::string(" Korr.: ") + c.long_form);
    }
}

TEST(GetKorrAlter, DefaultsAndEmptyDates) {
    // Without a gestational age the child was born at term: 31 days old.
    EXPECT_EQ(GetKorrAlter(D(2024, 1, 1), D(2024, 2, 1), Value(), Value(2)), "4 Wo. 3 Tg.");
    // A gestational age of 0 counts as missing, and form 0 equals leaving the argument out.
    EXPECT_EQ(GetKorrAlter(D(2024, 1, 1), D(2024, 2, 1), Value(0), Value(0)),
              " Korr.: 4 Wo. 3 Tg.");
    // One empty date is enough for the question marks, and the default form keeps its prefix even
    // then.
    EXPECT_EQ(GetKorrAlter(Value(rt::Date()), D(2024, 2, 1)), " Korr.: ???");
    EXPECT_EQ(GetKorrAlter(D(2024, 1, 1), Value(), Value(210), Value(1)), "???");
    EXPECT_EQ(GetKorrAlter(D(2024, 1, 1), Value(), Value(210), Value(2)), "???");
}

TEST(BodySurface, TheSevenFormulasFor70KgAnd170Cm) {
    // Formula n stands at index n - 1. The values have two decimals, hence the tolerance of half a
    // hundredth. The seventh is the one for men, as the calls pass 1 for the sex.
    const double expected[] = {1.82, 1.81, 1.83, 1.83, 1.83, 1.82, 1.70};
    for (int formula = 1; formula <= 7; ++formula)
        EXPECT_NEAR(bodysurf(Value(formula), Value(70), Value(170), Value(1)),
                    expected[formula - 1], 0.005)
            << formula;
    // Formula 7 for women: 0.000975482 x 170^1.08 x 70^0.46.
    EXPECT_NEAR(bodysurf(Value(7), Value(70), Value(170), Value(2)), 1.765, 0.001);
    // Without a sex, formula 7 takes the women's factor.
    EXPECT_NEAR(bodysurf(Value(7), Value(70), Value(170)), 1.765, 0.001);
    // Mosteller: the root of 64 x 225 / 3600 is 2.
    EXPECT_DOUBLE_EQ(bodysurf(Value(1), Value(64), Value(225)), 2);
    // 0 or an empty formula falls back to formula 1, unlike 8 or -1, which give 0.
    EXPECT_DOUBLE_EQ(bodysurf(Value(0), Value(64), Value(225)), 2);
    EXPECT_DOUBLE_EQ(bodysurf(Value(), Value(64), Value(225)), 2);
}

TEST(BodySurface, NothingForMissingMeasuresOrUnknownFormulas) {
    EXPECT_EQ(bodysurf(Value(1), Value(0), Value(170)), 0);
    EXPECT_EQ(bodysurf(Value(1), Value(70), Value(-170)), 0);
    EXPECT_EQ(bodysurf(Value(1), Value(), Value(170)), 0);
    // A weight given as text is not converted, even if it reads as a number.
    EXPECT_EQ(bodysurf(Value(1), Value("70"), Value(170)), 0);
    EXPECT_EQ(bodysurf(Value(8), Value(70), Value(170)), 0);
    EXPECT_EQ(bodysurf(Value(-1), Value(70), Value(170)), 0);
}

}  // namespace
