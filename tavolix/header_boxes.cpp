// Texts and boxes of the header check and the header repairs.
#include "tavolix/header_boxes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/message_box.h"

namespace tavolix {

std::string count_text(double count) {
    // A whole count is printed as an integer, so 3.0 gives "3" without decimals.
    if (count == std::floor(count)) return std::to_string(int64_t(count));
    char buffer[64];
    // Starts with two decimals and adds one for as long as the rounded text reads as a whole
    // number: 2.9996 gives "3.00", "3.000" and then "2.9996". The bound of 15 ends the loop for a
    // fraction too small to show.
    for (int decimals = 2;; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, count);
        const double shown = std::strtod(buffer, nullptr);
        if (shown != std::floor(shown) || decimals >= 15) return buffer;
    }
}

// Each line begins with its CR and the last one ends without, so a caller can append a line of its
// own, as DBF_status does with its verdict.
std::string structure_text(const DbfHeader& d) {
    std::string text = "Stuktur\rDateilänge: " + std::to_string(d.file_len) +
                       "\rLänge Header: " + std::to_string(d.kopf) +
                       "\rLänge Datensatz: " + std::to_string(d.reclen) +
                       "\rSatzzahl im Header: " + std::to_string(d.rec_no);
    // The count from the file length is worked out only past this point, since it rests on header
    // figures that have to fit the file.
    if (!d.describes_file()) return text + "\rKeine Tabelle: der Dateikopf passt nicht zur Datei!";
    return text + "\rSatzzahl aus Dateilänge: " + count_text(d.recordcnt());
}

void show_repair_notice(const std::string& path, const std::string& figures) {
    const std::string text = "Versuche Datei " + path + " wiederherzustellen!";
    // Without figures no CR is added, so the box does not end in an empty line.
    ui::message_box(figures.empty() ? text : text + "\r" + figures, 4144, kTitleFileAccess, 20000);
}

// Shared by DBF_status and dbf_rett for a file handle that comes back invalid.
void show_open_failure(const std::string& path) {
    ui::message_box("Konnte Datei " + path + " nicht öffnen\rAuf anderem Rechner geöffnet?", 4144,
                    kTitleTool, 60000);
}

}  // namespace tavolix
