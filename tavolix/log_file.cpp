// Writing the tool's log files.
#include "tavolix/log_file.h"

#include <string>

#include "platform/files/files.h"
#include "platform/files/install.h"

namespace tavolix {

// Gives true only if every line was written; a failed line does not stop the later ones.
bool log_begin(std::string_view path, std::string_view first_line) {
    // Creates the fresh file, so it has to precede the clean-up lines, which are appended.
    bool logged = files::write_all(path, std::string(first_line) + "\r\n");
    // What the clean-up after a crash did since the last log.
    for (const files::FolderCleanup& c : files::take_cleanups()) {
        // The call stands to the left of && so that it runs even after an earlier failure; the
        // other way round, one failed line would suppress all that follow.
        for (const files::Interrupted& set : c.sets)
            logged = log_line(path, "Unterbrochenes Ersetzen von " + set.first +
                                        (set.finished ? " abgeschlossen" : " zurückgenommen")) &&
                     logged;
        // A heading names the folder, and the reasons follow it as lines of their own.
        for (const rt::Fault& f : c.faults) {
            logged = log_line(path, "Aufräumen in " + c.folder + " misslungen") && logged;
            logged = log_reasons(path, f) && logged;
        }
    }
    return logged;
}

bool log_line(std::string_view path, std::string_view line) {
    return files::append_line(path, line);
}

bool log_reasons(std::string_view path, const rt::Error& error) {
    bool logged = true;
    // The message is taken from the second column of each row; at() throws for a row with fewer
    // than two.
    for (const std::vector<rt::Value>& row : error.details())
        logged = log_line(path, row.at(1).as_text()) && logged;
    return logged;
}

// Works down the tree of faults, each before those reported with it: a fault with two further ones
// gives at least three lines.
bool log_reasons(std::string_view path, const rt::Fault& fault) {
    bool logged =
        log_line(path, fault.message.empty() ? rt::standard_message(fault.number, fault.parameter)
                                             : fault.message);
    for (const rt::Fault& further : fault.further) logged = log_reasons(path, further) && logged;
    return logged;
}

}  // namespace tavolix
