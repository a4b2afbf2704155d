// Reading dates and times from texts.
#include "proclib/date_parsers.h"

#include <string_view>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "proclib/arguments.h"
#include "proclib/date_values.h"
#include "proclib/wait_window.h"

namespace proclib {

namespace {

constexpr size_t kDateDigits = 8;
constexpr std::string_view kNoTime = "  :  ";
constexpr std::string_view kBadTime = "Falsches Zeitformat!";
constexpr int kBadTimeSeconds = 2;

// Characters from..from+count-1 (1-based) read as a whole number; 0 beyond the text.
int number_at(std::string_view s, size_t from, size_t count) {
    // The length test keeps substr from throwing when the text ends before the field. A field cut
    // off by the end of the text is read from the characters that are there.
    return from - 1 < s.size() ? int(leading_whole(s.substr(from - 1, count))) : 0;
}

}  // namespace

// Checks the text, settles the type, reads the parts at fixed columns and lets from_parts judge
// them. After the type is settled only "D" is tested for, so any letter other than "D" and "X"
// acts like "T".
rt::Value STR2DT(const rt::Value& tcdigits, const rt::Value& tctype, std::source_location where) {
    const std::string text = trimmed(text_or_empty(tcdigits));
    std::string type = rt::upper(text_or_empty(tctype));
    if (type.empty()) type = "X";
    // A text refused here returns without an error, unlike digits that from_parts rejects further
    // down. "X" is still unresolved at this point and is not "D", so it yields an empty date-time.
    if (text.size() < kDateDigits || leading_whole(text) == 0)
        return date_or_datetime({}, type == "D");
    if (type == "X") type = text.size() == kDateDigits ? "D" : "T";
    // Hour and minute are read together or not at all: "2024031509" has only 10 characters and
    // means midnight, while "202403150930" has 12 and means 09:30. Seconds need all 14.
    const int hour = text.size() > 11 ? number_at(text, 9, 2) : 0;
    const int minute = text.size() > 11 ? number_at(text, 11, 2) : 0;
    const int second = text.size() > 13 ? number_at(text, 13, 2) : 0;
    // The lambda hands back either the date-time or the fault, and the fault is raised for the
    // caller's place in the source, which the default argument of where captures.
    auto t = rt::guarded<rt::DateTime>(
        [&]() -> std::variant<rt::DateTime, rt::Fault> {
            auto at = rt::DateTime::from_parts(number_at(text, 1, 4), number_at(text, 5, 2),
                                               number_at(text, 7, 2), hour, minute, second);
            if (!at) return rt::Fault(rt::kErrInvalidArgument);
            return *at;
        },
        where);
    return date_or_datetime(t.value_or(rt::DateTime()), type == "D");
}

// Sorts characters by the mask letter at the same position, then reads each collected part as a
// number. With the mask "DD.MM.YYYY", "15.03.2024" gives the parts "2024", "03" and "15". The
// longer of text and mask is ignored past the end of the shorter.
rt::Value jSTR2DT(const rt::Value& tctext, const rt::Value& tcmask, const rt::Value& tnoutput) {
    const std::string text = text_or_empty(tctext), mask = text_or_empty(tcmask);
    // The parts in the order of the mask letters.
    constexpr std::string_view kLetters = "YMDhms";
    std::string parts[kLetters.size()];
    for (size_t i = 0; i < mask.size() && i < text.size(); ++i)
        if (size_t part = kLetters.find(mask[i]); part != std::string_view::npos)
            parts[part] += text[i];
    const bool as_date = omitted(tnoutput) || whole_or(tnoutput, 0) == 1;
    int n[kLetters.size()] = {};
    // For a date the time parts stay 0, so an impossible hour in the text cannot spoil a valid
    // day. A part that collected no characters reads as 0.
    for (size_t p = 0; p < kLetters.size(); ++p)
        if (!as_date || p < 3) n[p] = number_at(parts[p], 1, parts[p].size());
    auto t = rt::DateTime::from_parts(n[0], n[1], n[2], n[3], n[4], n[5]);
    return date_or_datetime(t.value_or(rt::DateTime()), as_date);
}

// The text is not trimmed here as it is in STR2DT, so a leading blank shifts every column. Digits
// that name no day give the empty date without an error.
rt::Date STOD(const rt::Value& tcdigits) {
    const std::string text = text_or_empty(tcdigits);
    return rt::Date::from_ymd(number_at(text, 1, 4), number_at(text, 5, 2), number_at(text, 7, 2))
        .value_or(rt::Date());
}

std::string ZeitValid(const rt::Value& tctime) {
    const std::string text = text_or_empty(tctime);
    // Only the first two characters decide that the time is blank. An empty text does not match;
    // its hour and minute both read as 0, which gives "00:00".
    if (text.substr(0, 2) == "  ") return std::string(kNoTime);
    // Character 3 is skipped without being checked, so the separator may be any character but must
    // be there: "0930" reads its minute from the last "0" and becomes "09:00".
    const int hours = number_at(text, 1, 2), minutes = number_at(text, 4, 2);
    if (hours < 24 && minutes < 60) return zero_padded(hours) + ":" + zero_padded(minutes);
    WAITCENTER(rt::Value(kBadTime), rt::Value(kBadTimeSeconds));
    return std::string(kNoTime);
}

}  // namespace proclib
