// Ages from birth dates.
#include "proclib/age.h"

#include "proclib/arguments.h"
#include "proclib/date_difference.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"

namespace proclib {

namespace {

// Works out ages by day counts and DatumDiff, optionally after moving the birth date to the
// expected one. pers_age gives a number in the unit asked for, while GetKorrAlter picks a prefix
// and has corrected_age build the German text. Both answer for empty dates before date_of converts
// them, and both shift through expected_birth.
constexpr int64_t kTermDays = 280;
constexpr int64_t kWeekCountDays = 84;  // corrected ages below are told in weeks
constexpr int kShortFormat = 1;
constexpr const char* kCorrected = " Korr.: ";

// A missing or non-numeric argument becomes 0 in whole_or, so it ends at the fallback just like a
// passed 0.
int64_t whole_or_default(const rt::Value& v, int64_t fallback) {
    int64_t n = whole_or(v, 0);
    return n == 0 ? fallback : n;
}

// 252 days of gestation move the date 28 days later; more than 280 move it earlier.
rt::Date expected_birth(rt::Date birth, int64_t gestation_days) {
    return birth.add_days(kTermDays - gestation_days);
}

// "<weeks><weeks text><days><days text>", the week part left out when told so
// and there are none.
std::string weeks_and_days(int64_t days, const char* weeks_text, const char* days_text,
                           bool drop_no_weeks) {
    // 17 days are 2 weeks and 3 days, in the long form "2 Wo. 3 Tg.".
    int64_t w = days / 7, d = days % 7;
    std::string text = drop_no_weeks && w == 0 ? "" : std::to_string(w) + weeks_text;
    return text + std::to_string(d) + days_text;
}

std::string corrected_age(rt::Date birth, rt::Date reference, int64_t gestation, bool short_form) {
    rt::Date expected = expected_birth(birth, gestation);
    // This is always corrected + 280: a child born at 210 days is, 30 days later, at 240 (short
    // form "PMA 34+2") and at -40 corrected.
    int64_t postmenstrual = gestation + birth.days_between(reference);
    int64_t corrected = expected.days_between(reference);
    // The expected date itself still counts here, as 40 weeks and 0 days.
    if (corrected <= 0)
        return "PMA " + (short_form ? weeks_and_days(postmenstrual, "+", "", false)
                                    : weeks_and_days(postmenstrual, " Wo. ", " Tg.", false));
    // 83 days give "11 Wo. 6 Tg."; 84 go on to months.
    if (corrected < kWeekCountDays)
        return short_form ? weeks_and_days(corrected, " W ", " T", true)
                          : weeks_and_days(corrected, " Wo. ", " Tg.", true);
    int64_t months = DatumDiff(rt::Value(expected), rt::Value(reference), rt::Value("M"));
    if (expected.add_months(12) > reference) {
        // Only the days after the whole months are counted, and those short of a full week are
        // dropped.
        int64_t weeks = expected.add_months(months).days_between(reference) / 7;
        return std::to_string(months) + (short_form ? " M " : " Mon. ") + std::to_string(weeks) +
               (short_form ? " W" : " Wo");
    }
    // 14 months become "1 Jahr 2 Mon.", 26 become "2 Jahre 2 Mon.".
    int64_t years = months / 12, rest = months % 12;
    if (short_form) return std::to_string(years) + " J " + std::to_string(rest) + " M";
    return std::to_string(years) + " Jahr" + (years > 1 ? "e " : " ") + std::to_string(rest) +
           " Mon.";
}

}  // namespace

int64_t pers_age(const rt::Value& tdbirth, const rt::Value& tdreference, const rt::Value& tcunit,
                 const rt::Value& tnflags, const rt::Value& tnweeks, const rt::Value& tndays) {
    if (isEMPTY(tdbirth) || isEMPTY(tdreference)) return 0;
    rt::Date birth = date_of(tdbirth), reference = date_of(tdreference);
    std::string unit = text_or_empty(tcunit);
    if (unit.empty()) unit = "J";
    const int64_t flags = whole_or(tnflags, 0);
    const bool corrected = flags & 1;
    // 32 weeks and 4 days are 228 days, so the birth moves 52 days later; without weeks and days
    // it stays put.
    if (corrected)
        birth = expected_birth(birth, whole_or_default(tnweeks, 40) * 7 + whole_or(tndays, 0));
    return DatumDiff(rt::Value(birth), rt::Value(reference), rt::Value(unit),
                     rt::Value((flags & 2) != 0), rt::Value(corrected));
}

std::string GetKorrAlter(const rt::Value& tdbirth, const rt::Value& tdreference,
                         const rt::Value& tngestation, const rt::Value& tnformat) {
    const int64_t format = whole_or(tnformat, 0);
    // Any positive format drops the prefix, but only 1 is short.
    const std::string prefix = format > 0 ? "" : kCorrected;
    if (isEMPTY(tdbirth) || isEMPTY(tdreference)) return prefix + "???";
    return prefix + corrected_age(date_of(tdbirth), date_of(tdreference),
                                  whole_or_default(tngestation, kTermDays), format == kShortFormat);
}

}  // namespace proclib
