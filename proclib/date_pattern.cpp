// Pattern texts of dates and date-times.
#include "proclib/date_pattern.h"

#include <string_view>
#include <utility>

#include "proclib/arguments.h"
#include "proclib/date_names.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"
#include "proclib/message_box.h"

namespace proclib {

namespace {

constexpr std::string_view kDefaultPattern = "TT.MM.JJJJ";
constexpr std::string_view kNoDate = "Übergabe an Funktion jDateFom ist kein Datum-/Zeitwert!";
constexpr int kNoDateType = 4144;  // OK, exclamation, system-modal
constexpr std::string_view kNoDateTitle = "Kalvio";
constexpr int kNoDateTimeoutMs = 60000;

// Replaces every occurrence; true when there was one.
bool replace_all(std::string& text, std::string_view token, std::string_view by) {
    bool found = false;
    // The search goes on behind the inserted text, so a replacement that contains the token is not
    // replaced again and the loop ends. The token must not be empty, because it would then be
    // found at every position without end.
    for (size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + by.size())) {
        text.replace(at, token.size(), by);
        found = true;
    }
    return found;
}

}  // namespace

std::string jDateForm(const rt::Value& tddate, const rt::Value& tcpattern) {
    if (isEMPTY(tddate)) return {};
    // Empty values have already returned, so the message appears only for a filled value of the
    // wrong kind.
    if (!tddate.is_date_kind()) {
        jMESSAGEBOX(rt::Value(kNoDate), rt::Value(kNoDateType), rt::Value(kNoDateTitle),
                    rt::Value(kNoDateTimeoutMs));
        return {};
    }
    std::string text = text_or_empty(tcpattern);
    if (text.empty()) text = kDefaultPattern;
    rt::DateTime t = datetime_of(tddate);
    rt::Date d = t.date();
    const std::string year = std::to_string(d.year());
    // Longer tokens must go before shorter ones that they contain. With JJ first, "JJJJ" for 2024
    // would come out as "2424".
    replace_all(text, "JJJJ", year);
    replace_all(text, "JJ", year.substr(year.size() > 2 ? year.size() - 2 : 0));
    // The time tokens are replaced while the text holds no names yet. Done later, the "m" in
    // "September" or the "h" in "Mittwoch" would be taken for a minute or an hour.
    replace_all(text, "hh", zero_padded(t.hour()));
    replace_all(text, "h", std::to_string(t.hour()));
    replace_all(text, "mm", zero_padded(t.minute()));
    replace_all(text, "m", std::to_string(t.minute()));
    replace_all(text, "ss", zero_padded(t.second()));
    replace_all(text, "s", std::to_string(t.second()));
    // Month tokens, longest first, as token and replacement. They come before the weekdays because
    // the "M" of "Montag" would otherwise be replaced by the month.
    const std::pair<std::string_view, std::string> months[] = {
        {"MMMM", std::string(month_name(d, true))},
        {"MMM", std::string(month_name(d, false))},
        {"MM", zero_padded(d.month())},
        {"M", std::to_string(d.month())}};
    // Stopping at the first token found protects the name just inserted: without the break, "MMM"
    // would become "Mai" and then "M" would turn that into "5ai". A pattern can therefore use only
    // one form of the month.
    for (const auto& [token, by] : months)
        if (replace_all(text, token, by)) break;
    // The weekday and day tokens can come last because no month name contains a capital "T", and
    // no weekday name contains one that the shorter tokens could hit.
    replace_all(text, "TTTT", weekday_name(d, true));
    replace_all(text, "TTT", weekday_name(d, false));
    replace_all(text, "TT", zero_padded(d.day()));
    replace_all(text, "T", std::to_string(d.day()) + ".");
    return text;
}

// Here the order of the steps matters less than in jDateForm, since only digits are inserted and
// no token can match them. There is no default pattern: an empty one gives an empty text.
std::string FormatDTStamp(const rt::Value& tddate, const rt::Value& tcpattern) {
    if (!tddate.is_date_kind() || tddate.is_null()) return {};
    rt::DateTime t = datetime_of(tddate);
    rt::Date d = t.date();
    std::string text = text_or_empty(tcpattern);
    const std::string year = zero_padded(d.year(), 4);
    // YY is tried only when the pattern has no YYYY, so in a pattern with both, a separate YY
    // stays as it is. The year is padded to four digits first, which makes substr(2) its last two.
    if (!replace_all(text, "YYYY", year)) replace_all(text, "YY", year.substr(2));
    replace_all(text, "MM", zero_padded(d.month(), 2));
    replace_all(text, "DD", zero_padded(d.day(), 2));
    replace_all(text, "hh", zero_padded(t.hour(), 2));
    replace_all(text, "mm", zero_padded(t.minute(), 2));
    replace_all(text, "ss", zero_padded(t.second(), 2));
    return text;
}

}  // namespace proclib
