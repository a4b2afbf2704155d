// jGetTmpDir: the system's temporary folder (the private one when the system's
// does not fit the buffer), else TEMP, else a warning.
#include <cstdlib>
#include <string>

#include "platform/os/temp_folder.h"
#include "platform/runtime/arguments.h"
#include "platform/ui/message_box.h"
#include "proclib/api_binding.h"
#include "proclib/arguments.h"
#include "proclib/folders.h"

namespace proclib {

namespace {

constexpr ApiFunction kGetTempPath{"GetTempPath", "kernel32", "GetTempPath"};
constexpr int kBufferLength = 260;

// The folder the system names, "" when it names none. A binding made for
// the call is released again, so the process's bindings stay as found.
std::string system_temp_path() {
    rt::Arguments args({rt::Value(kBufferLength), rt::Value(std::string(kBufferLength + 1, '\0'))});
    const bool made_here = bind_unless_bound(kGetTempPath);
    const int written = integer_result(call_bound(kGetTempPath, args));
    if (made_here) release_binding(kGetTempPath);
    // A longer answer is the length the folder would need; nothing was written.
    if (written > kBufferLength) {
        auto own = os::private_temp_folder();
        return rt::failed(own) ? std::string() : std::get<std::string>(own);
    }
    if (written <= 0 || !args[1].is_text()) return {};
    return args[1].as_text().substr(0, size_t(written));
}

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

void warn_no_temp_folder() {
    ui::message_box(
        "ACHTUNG\rDas Tempverzeichnis ist nicht bestimmbar!\r"
        "Das kann zu unerwarteten Funktionsstörungen führen!\r"
        "Überprüfen Sie den Inhalt der TEMP-Umgebungsvariablen von Windows!",
        4144, "Temp-Verzeichnis");
}

}  // namespace

std::string jGetTmpDir(const rt::Value& tlonlyshortpath) {
    std::string folder = system_temp_path();
    if (folder.empty()) {
        const char* temp = std::getenv("TEMP");
        folder = temp ? temp : "";
    }
    if (folder.find_first_not_of("/\\") == std::string::npos) warn_no_temp_folder();
    if (!is_true(tlonlyshortpath)) {
        // A folder without a long form (one that does not exist) stays as named.
        if (std::string long_form = jGetLongPath(rt::Value(folder)); !long_form.empty())
            folder = long_form;
    }
    if (!folder.empty() && !is_separator(folder.back())) folder += '/';
    return folder;
}

}  // namespace proclib
