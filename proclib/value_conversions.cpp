// Typed values from texts.
#include "proclib/value_conversions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/runtime/codepage.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/leading_number.h"
#include "platform/runtime/settings.h"
#include "proclib/arguments.h"
#include "proclib/list_strings.h"
#include "proclib/wait_window.h"

namespace proclib {

namespace {

// Turns texts into typed values by two routes. STR2TYPE is told the type by a letter and reads
// fixed character positions or a leading number, while GetOrgVal infers the type from the text's
// own form and then, on request, crosses between date and date-time. They also differ on failure:
// STR2TYPE gives an empty value, with a message for some types, and GetOrgVal hands its input
// back. TYPE2STR goes the other way, through the list strings' own formatting.
constexpr int kMostDecimals = 18;

int whole_at(const std::string& text, size_t start, size_t count) {
    return int(leading_whole(rt::substr(text, start, count)));
}

// The caller supplies the empty value, so a failed conversion still has the type that was asked
// for. In service mode jWAIT shows nothing and only the empty value remains as a sign.
rt::Value failed(const std::string& text, char type, rt::Value empty) {
    jWAIT("Umwandlung <" + text + "> in Typ " + std::string(1, type) + " misslungen!", 10);
    return empty;
}

size_t count_of(std::string_view s, char c) {
    return size_t(std::count(s.begin(), s.end(), c));
}

// A date-time read from the first `length` characters; nullopt when empty or unreadable.
std::optional<rt::DateTime> datetime_in(const std::string& text, size_t length) {
    const auto t = rt::read_datetime_text(rt::substr(text, 1, length));
    return t && !t->is_empty() ? t : std::nullopt;
}

std::optional<rt::Date> date_in(const std::string& text, size_t length) {
    const auto d = rt::read_date_text(rt::substr(text, 1, length));
    return d && !d->is_empty() ? d : std::nullopt;
}

// The date or date-time a text of two points in its first 8 characters stands for.
std::optional<rt::Value> date_value(const std::string& text) {
    // Characters 12 to 16 hold the "18:30" of "24.12.2023 18:30", after a ten-character date and
    // one separator.
    const std::string_view time_part = rt::substr(text, 12, 5);
    if (count_of(time_part, ':') == 1 && count_of(rt::substr(text, 1, 10), '.') == 2) {
        // The longer form goes first so that seconds are kept when present; 16 characters end at
        // the minutes.
        if (auto t = datetime_in(text, 19)) return rt::Value(*t);
        if (auto t = datetime_in(text, 16)) return rt::Value(*t);
        return std::nullopt;
    }
    // Ten characters must be tried before eight: the first eight of "24.12.2023" are "24.12.20",
    // which could pass for a date with a two-digit year.
    if (auto d = date_in(text, 10)) return rt::Value(*d);
    if (auto d = date_in(text, 8)) return rt::Value(*d);
    return std::nullopt;
}

// Every "." counts as the decimal comma.
rt::Value number_in_text(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    const rt::LeadingNumber n = rt::leading_number(text, ',');
    return rt::Value(n.value, std::min(n.decimals, kMostDecimals));
}

}  // namespace

rt::Value STR2TYPE(const rt::Value& tcinstr, const rt::Value& tcouttype) {
    if (!is_text(tcinstr) || !is_text(tcouttype) || tcouttype.as_text().empty())
        return rt::Value("");
    const std::string& text = tcinstr.as_text();
    const char type = rt::upper(tcouttype.as_text())[0];
    switch (type) {
        case 'C':
            return tcinstr;
        case 'L':
            // Upper-casing lets ".t." count as true; every other text, even one with a blank
            // before the point, is false.
            return rt::Value(rt::upper(text).starts_with(".T."));
        case 'N':
            return rt::leading_value(text);
        case 'D': {
            // The separators at positions 3 and 6 are not checked. "24.12.2023" gives 2023, 12 and
            // 24, while "31.02.2023" names no day and goes to failed.
            const auto d = rt::Date::from_ymd(whole_at(text, 7, 4), whole_at(text, 4, 2),
                                              whole_at(text, 1, 2));
            return d ? rt::Value(*d) : failed(text, type, rt::Value(rt::Date()));
        }
        case 'T':
            return rt::Value(rt::read_datetime_text(text).value_or(rt::DateTime()));
        case 'Y': {
            const double units = std::round(rt::leading_number(text, rt::settings().point).value * 10000);
            // A currency holds 64-bit ten-thousandths; a number beyond them is no currency.
            if (!(std::fabs(units) < 9.2e18)) return failed(text, type, rt::Value(rt::Currency{}));
            return rt::Value(rt::Currency{int64_t(units)});
        }
        default:
            return rt::Value("");
    }
}

rt::Value GetOrgVal(const rt::Value& tcinstr, const rt::Value& tcouttype) {
    if (!is_text(tcinstr)) return tcinstr;
    const std::string& text = tcinstr.as_text();
    // Only a text that begins with a digit is examined, so "-5" and ",5" come back as texts.
    if (text.empty() || text[0] < '0' || text[0] > '9') return tcinstr;
    const char wanted = is_text(tcouttype) && !tcouttype.as_text().empty()
                            ? rt::upper(tcouttype.as_text())[0]
                            : 'U';
    // "24.12.2023" has two points in its first eight characters and is tried as a date; "1234.5"
    // has one and is read as a number.
    const bool dated = count_of(rt::substr(text, 1, 8), '.') == 2;
    const std::optional<rt::Value> found = dated ? date_value(text) : number_in_text(text);
    if (!found) return tcinstr;
    if (wanted == 'D' && found->kind() == rt::Kind::DateTime)
        return rt::Value(found->as_datetime().date());
    if (wanted == 'T' && found->kind() == rt::Kind::Date)
        return rt::Value(rt::DateTime::from_date(found->as_date()));
    return *found;
}

std::string TYPE2STR(const rt::Value& tcinstr) {
    return ListValueType(tcinstr);
}

}  // namespace proclib
