// The application base object's file handles, kept in the configuration's
// list oappcnf.gcfilehandlist, and its file attributes.
#include <string>

#include "class/basedat/base_class.h"
#include "class/basedat/object_values.h"
#include "platform/files/attributes.h"
#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "proclib/api_wrappers.h"
#include "proclib/host_objects.h"
#include "proclib/list_strings.h"

namespace basedat {

namespace {

namespace host = proclib::host;

// Opens and closes files for the application and keeps the numbers of the open handles as a list
// text in a property of the configuration object. fileopen adds a number after a successful open,
// fileclose takes it out after a successful close, and filecloseall walks the list to close what
// is still in it. The attribute part shares none of this state: fileattr turns letters or a number
// into attribute bits, sets them, and reads the file again for its answer.
constexpr std::string_view kHandleList = "gcfilehandlist";
// Has to be tested before any bit is looked at: -1 has all bits set and would read as a file with
// every attribute.
constexpr int kFailedRead = -1;

// The configuration's handle list when it is a text.
std::optional<std::string> handle_list() {
    // A missing object, a missing property, a null and a value that is no text all give nullopt,
    // so callers need a single test.
    std::optional<rt::Value> list = host::property(host::kAppConfig, kHandleList);
    if (!list || !list->is_text() || list->is_null()) return std::nullopt;
    return list->as_text();
}

void set_handle_list(const std::string& list) {
    // Dereferences the configuration object untested, so it must exist: fileopen tests for it
    // first, and fileclose has just read the list from it.
    put(*host::object(host::kAppConfig), kHandleList, rt::Value(list));
}

struct Letter {
    char upper;
    int bit;
};
// The order the merge reads the attributes in, and the order of the result.
constexpr Letter kMergeOrder[] = {{'R', files::kAttrReadOnly},
                                  {'H', files::kAttrHidden},
                                  {'S', files::kAttrSystem},
                                  {'D', files::kAttrDirectory},
                                  {'A', files::kAttrArchive}};
// Differs from the merge order, so the letters of a result stand in other places than those merged
// builds.
constexpr Letter kShownOrder[] = {{'R', files::kAttrReadOnly},
                                  {'A', files::kAttrArchive},
                                  {'S', files::kAttrSystem},
                                  {'H', files::kAttrHidden},
                                  {'D', files::kAttrDirectory}};

// Shifts by the distance between the cases, so it holds for A to Z only; it is given the
// upper-case letters of the table.
char lower(char c) {
    return char(c - 'A' + 'a');
}

// The file's letters put in place of the argument's where the argument has none.
std::string merged(const std::string& asked, int present) {
    // Upper case means on, lower case off. With "rA" asked of a read-only, hidden file the result
    // is "rHsdA": r and A come from the argument, H from the file, s and d are off in the file.
    // Where a letter is given in both cases the first one counts.
    std::string out;
    for (const Letter& l : kMergeOrder) {
        const size_t at = asked.find_first_of(std::string{l.upper, lower(l.upper)});
        out += at != std::string::npos ? asked[at] : (present & l.bit ? l.upper : lower(l.upper));
    }
    return out;
}

int number_of_letters(const std::string& letters) {
    // Only upper-case letters set a bit; a lower-case or absent letter leaves it off, and other
    // characters are ignored. "rHsdA" gives hidden plus archive.
    int n = 0;
    for (const Letter& l : kMergeOrder)
        if (letters.find(l.upper) != std::string::npos) n |= l.bit;
    return n;
}

std::string shown(int attributes) {
    // One place per attribute, a dot where it is off: a read-only, hidden file gives "R..H.".
    std::string out;
    for (const Letter& l : kShownOrder) out += attributes & l.bit ? l.upper : '.';
    return out;
}

}  // namespace

rt::Value base_class::fileopen(const rt::Arguments& args) {
    if (args.count() == 0) return rt::Value(true);
    const std::string name = args[0].is_text() ? args[0].as_text() : std::string();
    if (!files::exists(name)) return rt::Value(files::kInvalid);
    const int mode = args.passed(1) && args[1].is_numeric() ? int(args[1].as_number()) : 0;
    const files::Handle h = files::fopen(name, mode);
    if (h < 0) return rt::Value(h);
    proclib::HostObject* config = host::object(host::kAppConfig);
    if (!config) {
        rt::raise(rt::Fault(rt::kErrVariableNotFound, {}, std::string(host::kAppConfig)));
    } else if (config->has_property(kHandleList)) {
        // Without the list property the handle is still returned but not recorded, and
        // filecloseall will not reach it.
        set_handle_list(
            proclib::AddListValue(config->get_property(kHandleList), rt::Value(std::to_string(h))));
    }
    return rt::Value(h);
}

bool base_class::fileclose(const rt::Arguments& args) {
    if (args.count() == 0 || !args[0].is_numeric()) return false;
    const files::Handle h = files::Handle(args[0].as_number());
    // The list is changed only after the close succeeded, so a handle that failed to close stays
    // listed.
    const bool closed = files::fclose(h);
    std::optional<std::string> list = handle_list();
    if (!closed || !list) return false;
    set_handle_list(proclib::RemoveListValue(rt::Value(*list), rt::Value(std::to_string(h))));
    return true;
}

void base_class::filecloseall() {
    std::optional<std::string> list = handle_list();
    if (!list) return;
    // The walk needs this copy because fileclose rewrites the property. With 5 and 7 listed, a
    // walk over the live list would take out 5 and then find no second item, leaving 7 open.
    const rt::Value held(*list);
    const int count = proclib::countlistvalue(held);
    for (int i = 1; i <= count; ++i) {
        const std::string item = proclib::ListValue(held, rt::Value(i));
        char* end = nullptr;
        const long h = std::strtol(item.c_str(), &end, 10);
        // Passes over items without leading digits and negative numbers; 0 goes through as a
        // handle.
        if (end == item.c_str() || h < 0) continue;
        rt::Arguments one({rt::Value(int(h))});
        fileclose(one);
    }
}

std::string base_class::fileattr(const rt::Arguments& args) {
    if (!args.passed(0) || !args[0].is_text() || args[0].as_text().empty()) return {};
    const rt::Value name = args[0];
    const rt::Value asked = args.passed(1) ? args[1] : rt::Value();
    // Only a logical true resets. Then the letters given are the whole new set; otherwise they are
    // merged with what the file has now.
    const bool reset = args.passed(2) && args[2].kind() == rt::Kind::Logical &&
                       !args[2].is_null() && args[2].as_logical();
    std::optional<int> wanted;
    if (asked.is_text() && !asked.is_null()) {
        std::string letters = asked.as_text();
        if (!reset) {
            const int present = proclib::GetFileAttributes(name);
            if (present == kFailedRead) return {};
            letters = merged(letters, present);
        }
        wanted = number_of_letters(letters);
    } else if (asked.is_numeric() && !asked.is_null()) {
        wanted = int(asked.as_number());
    }
    // With neither letters nor a number given nothing is set, and the call is a plain query.
    if (wanted && proclib::SetFileAttributes(name, rt::Value(*wanted)) == 0) return {};
    // Read again after setting, so the answer shows what the file has and not what was asked for.
    const int now = proclib::GetFileAttributes(name);
    return now == kFailedRead ? std::string() : shown(now);
}

}  // namespace basedat
