// The open step: exclusive open, error class, repair, second open.
#include "tavolix/dbf_load.h"

#include <optional>
#include <string>

#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/ui/message_box.h"
#include "tavolix/header_boxes.h"
#include "tavolix/header_repair.h"
#include "tavolix/index_release.h"
#include "tavolix/memo_repair.h"
#include "tavolix/open_errors.h"

namespace tavolix {

namespace {

// 0 when the table opened as ctest, else the engine's error number. Empty
// exclusive: the environment's setting.
int open_as_ctest(const std::string& path, std::optional<bool> exclusive) {
    table::Session& s = table::Session::current();
    const int holder = s.area_of(kTableAlias);
    // Turns an error raised by the open into a number, so that DBF_load can choose a repair by it
    // instead of being left by the error.
    const auto error = rt::error_of([&] {
        s.use({path, kTableAlias, holder ? holder : 0, exclusive, false});
    });
    return error ? error->number : 0;
}

void notice(const std::string& text) {
    ui::message_box(text, 4144, kTitleFileAccess, 20000);
}

}  // namespace

// The first open's error number selects one repair, and the second open decides the result. Just
// one repair runs per call, so a table with both a broken index and a wrong record count may need
// another call.
int DBF_load(std::string_view given) {
    // A path of spaces counts as empty: 0 comes back without any box.
    if (given.find_first_not_of(' ') == std::string_view::npos) return 0;
    const std::string path(given);
    const int number = open_as_ctest(path, true);
    if (number == 0) {
        ui::message_box("Datei <" + path + "> geladen!", 4096, kTitleFileAccess, 20000);
        return 0;
    }
    const OpenErrorClass c = classify_open_error(number);
    // Comes before the switch, so the user sees the reason even for a class that has no repair.
    show_open_error_box(c, path);
    switch (c) {
        case OpenErrorClass::Index:
            if (!cdxex(path)) {
                notice("Kann Datei <" + path + "> nicht deindizieren!");
                return -1;
            }
            break;
        case OpenErrorClass::Table:
            // True can also mean that dbf_rett found nothing to mend, so success here does not yet
            // say that the table opens.
            if (!dbf_rett(path)) {
                notice("Kann Datei <" + path + "> nicht reparieren!");
                return -1;
            }
            break;
        case OpenErrorClass::Memo:
            if (!fpt_rett(path)) {
                notice("Kann Datei (FTP) <" + path + "> nicht reparieren!");
                // The one failure with a number of its own, which lets the caller tell a memo file
                // problem from the rest.
                return -2;
            }
            break;
        default:
            return -1;
    }
    // Unlike the first open, this one does not insist on exclusive use but follows the
    // environment's setting. The new error's number is not kept; whatever it is, the result is -1.
    if (open_as_ctest(path, std::nullopt) != 0) {
        notice("Kann Datei <" + path + "> weiter nicht laden!");
        return -1;
    }
    return 0;
}

}  // namespace tavolix
