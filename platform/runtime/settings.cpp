// The settings in force and their table of command names.
#include "platform/runtime/settings.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/runtime/case_blind.h"

namespace rt {

namespace {

// Holds which settings record is in force and maps command names to its members. Settings::get and
// Settings::set find a row of the entries table by name and call its function pair; a setter first
// converts the Value and writes only when the result fits, so a refused value leaves the record as
// it was. A second table gives each date format its name, order and default mark. The record
// pointed to here is not owned and must outlive its time in force.
Settings* current_settings = nullptr;  // nullptr: the run time's own

Settings& own_settings() {
    static Settings s;
    return s;
}

// Numbers are refused, so 1 and 0 do not stand for on and off.
std::optional<bool> to_flag(const Value& v) {
    if (v.is_null()) return std::nullopt;
    if (v.kind() == Kind::Logical) return v.as_logical();
    if (v.is_text()) {
        if (same_name(v.as_text(), "on")) return true;
        if (same_name(v.as_text(), "off")) return false;
    }
    return std::nullopt;
}

std::optional<double> to_number(const Value& v) {
    // Infinities and NaN stop here; a NaN would pass the range tests of the callers, as every
    // comparison with it is false.
    if (v.is_null() || !v.is_numeric() || !std::isfinite(v.as_number())) return std::nullopt;
    return v.as_number();
}

std::optional<int> to_int(const Value& v, int lo, int hi) {
    const auto n = to_number(v);
    // The range is tested before rounding: with 0 to 15, 15.4 is refused rather than rounded to
    // 15, while 2.5 is taken and becomes 3.
    if (!n || *n < lo || *n > hi) return std::nullopt;
    return static_cast<int>(std::lround(*n));
}

std::optional<std::string> to_text(const Value& v) {
    if (v.is_null() || !v.is_text()) return std::nullopt;
    return v.as_text();
}

struct Reprocess {
    double amount;
    bool tries;
};

// A number of seconds, or a text of a number and its unit.
std::optional<Reprocess> to_reprocess(const Value& v) {
    if (const auto n = to_number(v)) {
        // A plain number is a time, so setting one also ends an earlier count of tries.
        if (*n < 0) return std::nullopt;
        return Reprocess{*n, false};
    }
    const auto t = to_text(v);
    if (!t) return std::nullopt;
    const size_t space = t->find(' ');
    // In "3 TRIES" the blank is at 1 and the unit starts at 2. Without a blank both searches give
    // npos and the text is refused; a leading blank fails too, as the rest is then no unit.
    const size_t from = t->find_first_not_of(' ', space);
    if (from == std::string::npos) return std::nullopt;
    const std::string_view unit = std::string_view(*t).substr(from);
    const bool tries = same_name(unit, "TRIES");
    if (!tries && !same_name(unit, "SECONDS")) return std::nullopt;
    double amount = 0;
    const auto [end, error] = std::from_chars(t->data(), t->data() + space, amount);
    // The number must fill the text up to the blank, so "1.5x SECONDS" fails. from_chars also
    // reads "inf" and "nan", hence the test for a finite amount. It expects '.' whatever the POINT
    // setting is.
    if (error != std::errc() || end != t->data() + space || !std::isfinite(amount) || amount < 0 ||
        (tries && amount != std::floor(amount)))
        return std::nullopt;
    return Reprocess{amount, tries};
}

Value number(double n) {
    return Value(n, 0);
}
// The reverse of to_separator: '\0' reads as an empty text, which MARK takes back as '\0'.
Value one_char(char c) {
    return Value(c == '\0' ? std::string() : std::string(1, c));
}

// A separator is one character that is not a digit or a blank.
std::optional<char> to_separator(const Value& v, bool may_be_empty) {
    const auto t = to_text(v);
    if (!t) return std::nullopt;
    if (t->empty() && may_be_empty) return '\0';
    // The size is in bytes, so a character encoded in several bytes is refused.
    if (t->size() != 1 || (*t)[0] == ' ' || ((*t)[0] >= '0' && (*t)[0] <= '9')) return std::nullopt;
    return (*t)[0];
}

// The member is a template argument, so each instance is a plain function whose address fits the
// pointers in Entry.
template <bool Settings::*M>
Value get_flag(const Settings& s) {
    return Value(s.*M);
}
template <bool Settings::*M>
bool set_flag(Settings& s, const Value& v) {
    const auto f = to_flag(v);
    if (f) s.*M = *f;
    return f.has_value();
}

// Both bounds are included and checked at compile time as constants of the row, so a row's limits
// stand beside its name.
template <int Settings::*M, int Lo, int Hi>
bool set_int(Settings& s, const Value& v) {
    const auto n = to_int(v, Lo, Hi);
    if (n) s.*M = *n;
    return n.has_value();
}
template <int Settings::*M>
Value get_int(const Settings& s) {
    return number(s.*M);
}

template <std::string Settings::*M>
Value get_text(const Settings& s) {
    return Value(s.*M);
}
template <std::string Settings::*M>
bool set_text(Settings& s, const Value& v) {
    const auto t = to_text(v);
    if (t) s.*M = *t;
    return t.has_value();
}

template <char Settings::*M, bool MayBeEmpty>
bool set_char(Settings& s, const Value& v) {
    const auto c = to_separator(v, MayBeEmpty);
    if (c) s.*M = *c;
    return c.has_value();
}
template <char Settings::*M>
Value get_char(const Settings& s) {
    return one_char(s.*M);
}

struct Entry {
    std::string_view name;
    Value (*get)(const Settings&);
    bool (*set)(Settings&, const Value&);
};

constexpr std::array entries{
    Entry{"EXCLUSIVE", get_flag<&Settings::exclusive>, set_flag<&Settings::exclusive>},
    Entry{"DELETED", get_flag<&Settings::deleted>, set_flag<&Settings::deleted>},
    Entry{"SAFETY", get_flag<&Settings::safety>, set_flag<&Settings::safety>},
    Entry{"TABLEVALIDATE", get_int<&Settings::table_validate>,
          set_int<&Settings::table_validate, 0, 15>},
    Entry{"EXACT", get_flag<&Settings::exact>, set_flag<&Settings::exact>},
    Entry{"NEAR", get_flag<&Settings::near>, set_flag<&Settings::near>},
    Entry{"DATE",
          [](const Settings& s) { return Value(Settings::date_format_name(s.date_format)); },
          [](Settings& s, const Value& v) {
              // The format's name must be given whole; the four-letter short form applies to
              // command names only.
              const auto t = to_text(v);
              const auto f = t ? Settings::date_format_named(*t) : std::nullopt;
              if (f) s.date_format = *f;
              return f.has_value();
          }},
    Entry{"CENTURY", get_flag<&Settings::century>, set_flag<&Settings::century>},
    Entry{"MARK", get_char<&Settings::mark>, set_char<&Settings::mark, true>},
    Entry{"HOURS", get_int<&Settings::hours>,
          [](Settings& s, const Value& v) {
              const auto n = to_int(v, 12, 24);
              // to_int lets 13 to 23 through, so the two allowed values are tested again. An empty
              // n differs from both numbers and is refused by the same line.
              if (n != 12 && n != 24) return false;
              s.hours = *n;
              return true;
          }},
    Entry{"SECONDS", get_flag<&Settings::seconds>, set_flag<&Settings::seconds>},
    Entry{"POINT", get_char<&Settings::point>, set_char<&Settings::point, false>},
    Entry{"SEPARATOR", get_char<&Settings::separator>, set_char<&Settings::separator, false>},
    Entry{"DECIMALS", get_int<&Settings::decimals>, set_int<&Settings::decimals, 0, 18>},
    Entry{"ESCAPE", get_flag<&Settings::escape>, set_flag<&Settings::escape>},
    Entry{"ECHO", get_flag<&Settings::echo>, set_flag<&Settings::echo>},
    Entry{"SYSFORMATS", get_flag<&Settings::sysformats>, set_flag<&Settings::sysformats>},
    Entry{"REPROCESS", [](const Settings& s) { return number(s.reprocess); },
          [](Settings& s, const Value& v) {
              const auto r = to_reprocess(v);
              if (!r) return false;
              // Amount and unit are written together, so the number is never read with the unit of
              // an earlier setting.
              s.reprocess = r->amount;
              s.reprocess_tries = r->tries;
              return true;
          }},
    Entry{"PATH", get_text<&Settings::path>, set_text<&Settings::path>},
    Entry{"PRINTER", get_text<&Settings::printer>, set_text<&Settings::printer>},
    Entry{"COLLATE", get_text<&Settings::collate>, set_text<&Settings::collate>},
    Entry{"MEMOWIDTH", get_int<&Settings::memowidth>, set_int<&Settings::memowidth, 8, 8192>},
};

// The whole name, else at least four letters of one.
const Entry* find_entry(std::string_view name) {
    // Whole names are tried over the entire table first, so a full name is never taken for the
    // short form of a longer one.
    for (const Entry& e : entries)
        if (same_name(e.name, name)) return &e;
    if (name.size() < 4) return nullptr;
    // The first row that fits wins: "EXCL" finds EXCLUSIVE. A new name sharing its first four
    // letters with an earlier row would lose that short form to it.
    for (const Entry& e : entries)
        if (e.name.size() > name.size() && same_name(e.name.substr(0, name.size()), name))
            return &e;
    return nullptr;
}

struct FormatName {
    DateFormat format;
    std::string_view name;
    DateOrder order;
    char mark;
};

// The first row is also the fallback of format_entry. Formats with equal order and mark keep
// separate rows, so that DATE reads back under the name it was set by.
constexpr std::array format_names{
    FormatName{DateFormat::American, "AMERICAN", DateOrder::Mdy, '/'},
    FormatName{DateFormat::Ansi, "ANSI", DateOrder::Ymd, '.'},
    FormatName{DateFormat::British, "BRITISH", DateOrder::Dmy, '/'},
    FormatName{DateFormat::French, "FRENCH", DateOrder::Dmy, '/'},
    FormatName{DateFormat::German, "GERMAN", DateOrder::Dmy, '.'},
    FormatName{DateFormat::Italian, "ITALIAN", DateOrder::Dmy, '-'},
    FormatName{DateFormat::Japan, "JAPAN", DateOrder::Ymd, '/'},
    FormatName{DateFormat::Taiwan, "TAIWAN", DateOrder::Ymd, '/'},
    FormatName{DateFormat::Usa, "USA", DateOrder::Mdy, '-'},
    FormatName{DateFormat::Mdy, "MDY", DateOrder::Mdy, '/'},
    FormatName{DateFormat::Dmy, "DMY", DateOrder::Dmy, '/'},
    FormatName{DateFormat::Ymd, "YMD", DateOrder::Ymd, '/'},
};

const FormatName& format_entry(DateFormat f) {
    for (const FormatName& n : format_names)
        if (n.format == f) return n;
    return format_names[0];
}

}  // namespace

Value Settings::get(std::string_view name) const {
    const Entry* e = find_entry(name);
    return e ? e->get(*this) : Value();
}

bool Settings::set(std::string_view name, const Value& v) {
    const Entry* e = find_entry(name);
    return e && e->set(*this, v);
}

DateOrder Settings::date_order() const {
    return format_entry(date_format).order;
}

char Settings::date_mark() const {
    // A mark set by the user beats the format's: German gives '.' while mark is '\0', and '-' once
    // mark is '-'.
    return mark != '\0' ? mark : format_entry(date_format).mark;
}

std::optional<DateFormat> Settings::date_format_named(std::string_view name) {
    for (const FormatName& n : format_names)
        if (same_name(n.name, name)) return n.format;
    return std::nullopt;
}

std::string_view Settings::date_format_name(DateFormat f) {
    return format_entry(f).name;
}

Settings& settings() {
    // Chosen anew at each call, so a reference kept across use_settings still points to the
    // earlier record.
    return current_settings ? *current_settings : own_settings();
}

void use_settings(Settings* s) {
    // Only the pointer is kept, so nullptr or another record must be given before this one is
    // destroyed.
    current_settings = s;
}

RunModes& run_modes() {
    static RunModes modes;
    return modes;
}

}  // namespace rt
