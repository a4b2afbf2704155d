// Reading typed text back in the kind of the box's value.
#include "platform/ui/text_box_value.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/runtime/date_text.h"
#include "platform/runtime/leading_number.h"
#include "platform/runtime/settings.h"
#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// The text becomes a double first and is then fitted to the kind of like. With ',' as separator
// and '.' as point, "1,234.5" is read as 1234.5; an Integer box gets 1235, since llround takes
// halves away from zero.
rt::Value typed_number(std::string_view text, const rt::Value& like) {
    const rt::Settings& s = rt::settings();
    std::string plain(text);
    // When both settings are the same character, erasing it would also take out the decimal point,
    // so the text stays whole.
    if (s.separator != s.point) std::erase(plain, s.separator);
    const double n = rt::leading_number(plain, s.point).value;
    switch (like.kind()) {
        case rt::Kind::Integer:
            return rt::Value(int64_t(std::llround(n)));
        case rt::Kind::Currency:
            // Currency counts ten-thousandths: 12.34 is held as 123400.
            return rt::Value(rt::Currency{int64_t(std::llround(n * 10000))});
        default:
            return rt::Value(n);
    }
}

// Points and spaces are dropped and letters upper-cased before the comparison, so ".t." reads as
// "T". A text with nothing left is false; "yes" matches no single letter and gives back like.
rt::Value typed_logical(std::string_view text, const rt::Value& like) {
    std::string letters;
    for (char c : text)
        if (c != '.' && c != ' ') letters += char(std::toupper(static_cast<unsigned char>(c)));
    if (letters.empty()) return rt::Value(false);
    if (letters == "T" || letters == "Y") return rt::Value(true);
    if (letters == "F" || letters == "N") return rt::Value(false);
    return like;
}

}  // namespace

rt::Settings date_settings(int date_format) {
    rt::Settings s = rt::settings();
    // The property counts from 1 and the enum from 0, so 3 selects rt::DateFormat(2). A number
    // outside the range leaves the settings in force unchanged.
    if (date_format >= 1 && date_format <= int(rt::DateFormat::Ymd) + 1) {
        s.date_format = rt::DateFormat(date_format - 1);
        // The copy still carries the mark in force, which must not follow into the chosen format.
        s.mark = '\0';
    }
    return s;
}

std::string value_text(const rt::Value& v, const rt::Settings& s) {
    if (v.kind() == rt::Kind::Date && !v.is_null()) return rt::date_text(v.as_date(), s);
    if (v.kind() == rt::Kind::DateTime && !v.is_null())
        return rt::datetime_text(v.as_datetime(), s);
    std::string shown = std_text(display_text(v));
    // The '.' of the display text becomes the point setting. A null number is passed over so that
    // its text is not altered.
    if (v.is_numeric() && !v.is_null()) std::replace(shown.begin(), shown.end(), '.', s.point);
    return shown;
}

// Numeric kinds are settled before the switch. The settings s reach only dates and date-times;
// typed_number takes its point and separator from rt::settings().
rt::Value typed_value(std::string_view text, const rt::Value& like, const rt::Settings& s) {
    if (like.is_numeric()) return typed_number(text, like);
    switch (like.kind()) {
        case rt::Kind::Date: {
            const auto d = rt::read_date_text(text, s);
            return d ? rt::Value(*d) : like;
        }
        case rt::Kind::DateTime: {
            const auto t = rt::read_datetime_text(text, s);
            return t ? rt::Value(*t) : like;
        }
        case rt::Kind::Logical:
            return typed_logical(text, like);
        default:
            return rt::Value(text);
    }
}

}  // namespace ui
