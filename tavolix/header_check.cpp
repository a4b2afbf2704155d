// DBF_status: the header check through low-level file access.
#include "tavolix/header_check.h"

#include <string>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "tavolix/companion_files.h"
#include "tavolix/file_swap.h"
#include "tavolix/header_boxes.h"
#include "tavolix/table_header.h"

namespace tavolix {

int DBF_status(std::string_view path_given) {
    if (path_given.find_first_not_of(' ') == std::string_view::npos) return 0;
    const std::string path = completed_table_name(path_given);
    // Has to come before the open: a swap cut short may have left the table under its backup name,
    // and the check would then miss it or read the wrong file.
    clear_interrupted_swaps(path);
    // The same mode as in dbf_rett, so a file that the repair could not open is reported here
    // already.
    const files::Handle h = files::fopen(path, 12);
    if (h == files::kInvalid) {
        show_open_failure(path);
        return -1;
    }
    const DbfHeader d = read_dbf_header(h);
    // Closed before any box appears, so the file is not held while the user reads.
    files::fclose(h);

    if (!d.describes_file()) {
        ui::message_box(structure_text(d), 4144, kTitleTool, 120000);
        return 0;
    }
    // Both tests are needed: with 3 in the header and a length of 3.53 records, the whole records
    // agree with the header although the last record is cut.
    if (d.count_is_whole() && d.whole_records() == d.rec_no) {
        ui::message_box(structure_text(d) + "\rWeiter mit Schritt 2", 4096, kTitleTool, 120000);
        return 1;
    }
    ui::message_box(structure_text(d) + "\rWeiter mit Schritt 1", 4144, kTitleTool, 120000);
    return 0;
}

}  // namespace tavolix
