// The history table: one entry per writeprot, appended to the table
// "history" in the data folder, which every station shares. The table is
// made on the first entry in a folder without one, and stays open, shared,
// under the alias history.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/base_class.h"
#include "platform/files/files.h"
#include "platform/os/names.h"
#include "platform/runtime/call_stack.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "platform/runtime/setting_override.h"
#include "platform/table/session.h"
#include "proclib/host_objects.h"
#include "proclib/kept_area.h"

namespace basedat {

namespace {

constexpr std::string_view kAlias = "history";
constexpr const char* kNone = "----";

const std::vector<table::FieldSpec>& history_fields() {
    static const std::vector<table::FieldSpec> fields{
        {.name = "Datum", .type = 'D'},
        {.name = "Zeit", .type = 'C', .width = 8},
        {.name = "Station", .type = 'C', .width = 10},
        {.name = "USER", .type = 'C', .width = 10},
        {.name = "PROGRAMM", .type = 'C', .width = 10},
        {.name = "Vorlage", .type = 'D'},
        {.name = "Datei", .type = 'C', .width = 10},
        {.name = "RECNO", .type = 'N', .width = 10},
        {.name = "art", .type = 'C', .width = 10},
        {.name = "TEXT", .type = 'C', .width = 45},
        {.name = "ERROR", .type = 'N', .width = 5},
        {.name = "Notizen", .type = 'M'},
    };
    return fields;
}

constexpr const char* kTags[] = {"Datum",    "Zeit",  "Station", "USER",
                                 "PROGRAMM", "Datei", "art",     "ERROR"};

// The first width characters of the text.
std::string cut(const std::string& text, size_t width) {
    std::u32string chars = rt::to_code_points(text);
    if (chars.size() > width) chars.resize(width);
    return rt::from_code_points(chars);
}

std::string text_or_none(const rt::Arguments& args, size_t i) {
    return args.passed(i) && args[i].is_text() && !args[i].is_null() ? args[i].as_text() : kNone;
}

std::string station() {
    std::string name;
    for (char c : os::host_name().value_or("")) {
        if (c == '#') break;
        if (c != ' ') name += c;
    }
    return name;
}

std::string user_name() {
    std::optional<rt::Value> name = proclib::host::property(proclib::host::kUser, "cUserName");
    return name && name->is_text() && !name->is_null() ? name->as_text() : std::string();
}

// The routine that asked for the entry: the caller, or for an error the one
// above the error handler that called; the outermost where there are fewer.
std::string asking_routine(bool for_error) {
    const int level = rt::call_stack::count() - (for_error ? 2 : 0);
    const rt::Frame* frame =
        level >= 1 ? rt::call_stack::frame(level) : rt::call_stack::outermost();
    return frame ? frame->name : std::string();
}

std::string time_of_day(const rt::DateTime& t) {
    char text[40];  // room for any int, though a time gives 8
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
    return text;
}

std::string stamp(const rt::DateTime& t) {
    char text[72];  // room for any int, though a stamp gives 14
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.date().year(), t.date().month(),
                  t.date().day(), t.hour(), t.minute(), t.second());
    return text;
}

// A memo or index file left without its table goes aside under a stamped
// name: it may be all that is left of another station's entries.
void move_aside(const std::string& path) {
    if (!files::exists(path)) return;
    const std::string aside = files::folder_of(path) + files::stem(path) + "_" + stamp(rt::now()) +
                              "." + files::extension(path);
    rt::guarded<rt::Ok>([&] { return files::rename_file(path, aside); });
}

// The lowest free work area other than the selected one.
int free_area(const table::Session& session) {
    int area = session.lowest_free_area();
    while (area == session.current_area() || session.table(area)) ++area;
    return area;
}

// Makes the table with its tags unless it exists; a table another station
// made in the meantime is kept as it is.
void create_table(table::Session& session, const std::string& path) {
    move_aside(files::force_extension(path, "fpt"));
    move_aside(files::force_extension(path, "cdx"));
    proclib::KeptArea kept(false);
    rt::SettingOverride keep_existing(rt::settings(), &rt::Settings::safety, true);
    int area = 0;
    std::optional<rt::Error> failed = rt::error_of([&] {
        area = session.create(path, std::string(kAlias), history_fields(), free_area(session));
    });
    if (failed) {
        if (failed->number == rt::kErrFileExists) return;
        rt::raise(failed->fault);
        return;
    }
    if (!area) return;
    for (const char* tag : kTags) {
        table::IndexRequest index;
        index.expression = tag;
        index.tag = tag;
        session.table(area)->index_on(index);
    }
    session.close(area);
}

// The open history table, opened (and made first) where it is not.
table::Table* history_table(const std::string& folder) {
    table::Session& session = table::Session::current();
    if (session.alias_used(kAlias)) return session.table(session.area_of(kAlias));
    const std::string path = folder + "/history.dbf";
    if (!files::exists(path)) create_table(session, path);
    table::UseRequest use;
    use.path = path;
    use.alias = std::string(kAlias);
    use.area = free_area(session);
    use.exclusive = false;
    const int area = session.use(use);
    return area ? session.table(area) : nullptr;
}

std::string data_folder(const rt::Arguments& args) {
    std::string folder;
    if (args.count() >= 4 && args[3].is_text() && !args[3].is_null()) folder = args[3].as_text();
    if (folder.empty()) folder = files::current_folder();
    if (folder.ends_with('\\') || folder.ends_with('/')) folder.pop_back();
    return folder;
}

}  // namespace

bool base_class::writeprot(const rt::Arguments& args) {
    const std::string folder = data_folder(args);
    table::Session& session = table::Session::current();
    const std::string alias = session.alias();
    const table::Table* selected = session.table();
    const double recno = selected ? double(selected->recno()) : 0;

    rt::Settings& settings = rt::settings();
    rt::SettingOverride one_second(settings, &rt::Settings::reprocess, 1.0);
    rt::SettingOverride in_seconds(settings, &rt::Settings::reprocess_tries, false);

    const std::string kind = text_or_none(args, 0);
    const std::string text = text_or_none(args, 1);
    const bool with_note =
        args.count() >= 3 && args[2].is_text() && !args[2].is_null() && !args[2].as_text().empty();
    const std::string note = with_note ? args[2].as_text() + "\n\r" : text;
    const std::string routine = asking_routine(kind.starts_with("ERROR"));
    const std::optional<rt::Error> last = rt::last_error();

    table::Table* history = history_table(folder);
    if (!history) return true;
    if (history->row_buffering()) history->set_row_buffering(false);

    const rt::DateTime now = rt::now();
    auto entry = std::make_shared<rt::Object>();
    entry->add_property("Datum", rt::Value(now.date()));
    entry->add_property("Zeit", rt::Value(time_of_day(now)));
    entry->add_property("Station", rt::Value(cut(station(), 10)));
    entry->add_property("USER", rt::Value(cut(user_name(), 10)));
    entry->add_property("PROGRAMM", rt::Value(cut(routine, 10)));
    entry->add_property("Vorlage", rt::Value(rt::Date()));
    entry->add_property("Datei", rt::Value(cut(alias, 10)));
    entry->add_property("RECNO", rt::Value(recno));
    entry->add_property("art", rt::Value(cut(kind, 10)));
    entry->add_property("TEXT", rt::Value(cut(text, 45)));
    entry->add_property("ERROR", rt::Value(last ? double(last->number) : 0.0));
    entry->add_property("Notizen", rt::Value(note));
    if (history->insert_from(*entry)) history->flush();
    return true;
}

}  // namespace basedat
