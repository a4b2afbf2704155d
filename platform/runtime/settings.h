// Environment settings of the run time: what the language's SET commands set.
//
// A Settings is a plain copyable record so that data sessions can keep their
// own copy; settings() is the one in force. Each setting is read and written by
// its typed member or by its command name (case-blind, at least four letters
// of it as the language allows): logicals as .T./.F. (ON/OFF texts accepted),
// numbers as numbers, the rest as texts. The current folder is the process's
// own, kept by platform/files.
//
// REPROCESS is how long a lock another process holds is tried again: a time
// in seconds, or with reprocess_tries a number of tries; 0 leaves it unset
// (the lock layer's default). By name a number sets the time, and a text of
// a number and its unit sets either form ("3 TRIES", "1.5 SECONDS"; a count
// of tries is whole); reading by name gives the number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

enum class DateFormat {
    American,  // mm/dd/yy
    Ansi,      // yy.mm.dd
    British,   // dd/mm/yy
    French,    // dd/mm/yy
    German,    // dd.mm.yy
    Italian,   // dd-mm-yy
    Japan,     // yy/mm/dd
    Taiwan,    // yy/mm/dd
    Usa,       // mm-dd-yy
    Mdy,       // mm/dd/yy
    Dmy,       // dd/mm/yy
    Ymd,       // yy/mm/dd
};

enum class DateOrder { Mdy, Dmy, Ymd };

class Settings {
public:
    bool exclusive = true;                          // EXCLUSIVE
    bool deleted = false;                           // DELETED: on hides deleted records
    bool safety = true;                             // SAFETY: confirm before overwriting
    int table_validate = 3;                         // TABLEVALIDATE
    bool exact = false;                             // EXACT
    bool near = false;                              // NEAR: a missed seek stops at the next key
    DateFormat date_format = DateFormat::American;  // DATE
    bool century = false;                           // CENTURY: four-digit years
    char mark = '\0';                               // MARK: date separator; '\0' the format's own
    int hours = 12;                                 // HOURS: 12 or 24
    bool seconds = true;                            // SECONDS
    char point = '.';                               // POINT
    char separator = ',';                           // SEPARATOR
    int decimals = 2;                               // DECIMALS
    bool escape = true;                             // ESCAPE: Escape interrupts running code
    bool echo = false;                              // ECHO
    bool sysformats = false;                        // SYSFORMATS
    double reprocess = 0;                           // REPROCESS: seconds, or tries (below)
    bool reprocess_tries = false;                   // reprocess counts tries
    std::string path;                 // PATH: search path, folders separated by ";" or ","
    std::string printer;              // PRINTER: the current printer's name
    std::string collate = "MACHINE";  // COLLATE
    int memowidth = 50;               // MEMOWIDTH: output line width

    // By command name; an unknown name gives the untyped null.
    Value get(std::string_view name) const;
    // False for an unknown name or a value the setting cannot take; nothing changes then.
    bool set(std::string_view name, const Value& v);

    DateOrder date_order() const;
    char date_mark() const;  // the separator in force

    static std::optional<DateFormat> date_format_named(std::string_view name);
    static std::string_view date_format_name(DateFormat f);
};

// The settings in force. A data session makes its own copy current with
// use_settings and gives nullptr back when it is left.
Settings& settings();
void use_settings(Settings* s);

// How the program was started; the same for every data session.
enum class StartMode {
    Development = 0,
    OutOfProcessServer = 1,
    InProcessServer = 2,
    Application = 4
};
struct RunModes {
    StartMode start_mode = StartMode::Application;
    bool compiled = true;   // false: the development environment runs the source
    bool headless = false;  // no display: boxes take their default answer
};
RunModes& run_modes();

}  // namespace rt
