// Readable parameterised cases: a case's PrintTo lists its fields through
// print_fields, and by_name names each case after its name field.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace test_cases {

// A text in quotes as gtest escapes it, without the reading of UTF-8 that
// gtest adds on a line below.
inline std::string quoted_text(std::string_view text) {
    const std::string shown = ::testing::PrintToString(std::string(text));
    return shown.substr(0, shown.find('\n'));
}

// A field as gtest prints it; a text quoted, a value as its type letter and
// canonical text, a date as year-month-day, an enumerator as its number.
template <class Field>
std::string printed(const Field& field) {
    if constexpr (std::is_enum_v<Field>) {
        return std::to_string(static_cast<long long>(field));
    } else if constexpr (std::is_convertible_v<const Field&, std::string_view>) {
        if constexpr (std::is_pointer_v<Field>)
            if (!field) return "null";
        return quoted_text(field);
    } else {
        return ::testing::PrintToString(field);
    }
}

inline std::string printed(const rt::Value& v) {
    return std::string(1, v.type_letter()) + " " + quoted_text(rt::canonical_text(v));
}

inline std::string printed(const rt::Date& d) {
    if (d.is_empty()) return "empty date";
    return std::to_string(d.year()) + "-" + std::to_string(d.month()) + "-" +
           std::to_string(d.day());
}

inline std::string printed(const rt::DateTime& t) {
    if (t.is_empty()) return "empty date-time";
    char clock[40];  // room for any int, so that no build warns of a cut
    std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", t.hour(), t.minute(), t.second());
    return printed(t.date()) + clock;
}

template <class Field>
std::string printed(const std::optional<Field>& field) {
    return field ? printed(*field) : "none";
}

template <class Field>
std::string printed(const std::vector<Field>& fields) {
    std::string out = "{";
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? ", " : " ") + printed(fields[i]);
    return out + (fields.empty() ? "}" : " }");
}

// Writes the fields one after the other, separated by ", ".
template <class... Fields>
void print_fields(std::ostream* os, const Fields&... fields) {
    const char* separator = "";
    ((*os << separator << printed(fields), separator = ", "), ...);
}

// Names each case after its name field; characters other than letters and
// digits become '_'.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name(info.param.name);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};
inline constexpr ByName by_name;

}  // namespace test_cases
