// The error classes of the open step and their boxes.
#include "tavolix/open_errors.h"

#include "platform/runtime/error.h"
#include "platform/ui/message_box.h"
#include "tavolix/header_boxes.h"

namespace tavolix {

// Sorts an engine error number into a class and shows the German box that belongs to a class. The
// two functions share no state: a caller classifies first, then passes the class on together with
// the path. Neither of them opens, closes or repairs anything, so what follows the box is up to
// the caller.
OpenErrorClass classify_open_error(int number) {
    switch (number) {
        case rt::kErrDiskFull:
            return OpenErrorClass::DiskFull;
        case rt::kErrFileInUseByOther:
        case rt::kErrAccessDenied:
            return OpenErrorClass::Locked;
        // Kept apart from the two numbers above, because here the file is already open in this
        // program and the box has to say something else.
        case rt::kErrFileInUse:
            return OpenErrorClass::InUse;
        case rt::kErrTagNotFound:
        case rt::kErrIndexMismatch:
        case rt::kErrRecordNotInIndex:
        case rt::kErrNoIndexOrder:
        case rt::kErrIndexOutdated:
        case rt::kErrStructuralIndexMissing:
        case rt::kErrUniqueIndexViolated:
            return OpenErrorClass::Index;
        case rt::kErrNotATable:
        case rt::kErrTableCorrupted:
            return OpenErrorClass::Table;
        case rt::kErrMemoFileInvalid:
            return OpenErrorClass::Memo;
        // A number without a case still gets a class, so the box function has a text for it too.
        default:
            return OpenErrorClass::Other;
    }
}

void show_open_error_box(OpenErrorClass c, const std::string& path) {
    std::string text;
    // This title holds for each class but DiskFull, which puts its own in its place.
    std::string title = kTitleFileAccess;
    switch (c) {
        case OpenErrorClass::DiskFull:
            text =
                "Nicht mehr ausreichend Speicherplatz auf Festplatte!\r"
                "Überprüfen Sie den Speicherplatz auf lokalem u. entl. Netzlaufwerk!\r"
                "Löschen Sie nicht mehr benötigte Daten!";
            title = "Zu wenig Festplatten-Speicherplatz";
            break;
        case OpenErrorClass::Locked:
            text = "Kann Datei <" + path +
                   "> nicht sperren!\r(Auf anderem Rechner im Netz geöffnet)\r"
                   "Versuchen Sie es später noch einmal.";
            break;
        case OpenErrorClass::InUse:
            text = "Kann Datei " + path +
                   " nicht öffnen! DBL\r(Bereits exclusiv oder auf anderem Rechner geöffnet)\r"
                   "Versuchen Sie es später noch einmal.";
            break;
        case OpenErrorClass::Index:
            text = "Indexproblem Datei " + path + " löschen! DBL";
            break;
        case OpenErrorClass::Table:
            text = "Datei " + path + " beschädigt! DBL";
            break;
        case OpenErrorClass::Memo:
            text = "Datei (FTP) " + path + " beschädigt! DBL";
            break;
        // The switch has no default: a class added to the enum needs a case here, or its box comes
        // up with an empty text.
        case OpenErrorClass::Other:
            text = "Datei " + path + " anderes Problem! DBL";
            break;
    }
    ui::message_box(text, 4144, title, 20000);
}

}  // namespace tavolix
