// dbf_rett: repairs A, B and C of the table header through low-level file access.
#include "tavolix/header_repair.h"

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "proclib/message_box.h"
#include "tavolix/byte_codecs.h"
#include "tavolix/companion_files.h"
#include "tavolix/file_padding.h"
#include "tavolix/growth_limit.h"
#include "tavolix/header_boxes.h"
#include "tavolix/surplus_records.h"
#include "tavolix/table_header.h"

namespace tavolix {

namespace {

// The number of bytes written; none when the count does not fit into 4 bytes.
size_t write_count(files::Handle h, int64_t count) {
    const std::string bytes = dez2byte(double(count), 4);
    if (bytes.empty() || files::fseek(h, kCountOffset) != kCountOffset) return 0;
    return files::fwrite(h, bytes);
}

// For a header that asks for more than the file may grow by: writes the count
// of the whole records the file holds, a cut last record completed when that
// growth is allowed, and says so with the header's count and the new one.
// Gives the count written.
int64_t write_held_count(files::Handle h, const std::string& path, const DbfHeader& d) {
    int64_t count = d.whole_records();
    const bool complete =
        !d.count_is_whole() && growth_allowed(path, d.file_len, d.expected_length(count + 1));
    if (complete) ++count;
    show_repair_notice(path, "Satzzahl im Header: " + std::to_string(d.rec_no) +
                                 "\rSatzzahl aus Dateilänge: " + std::to_string(count));
    if (complete) lengthen_table(h, d, d.expected_length(count));
    write_count(h, count);
    return count;
}

// Whether record n begins with a space or "*", as every record does.
bool begins_with_mark(files::Handle h, const DbfHeader& d, int64_t n) {
    const int64_t at = d.kopf - 1 + (n - 1) * d.reclen;
    if (files::fseek(h, at) != at) return false;
    const std::string mark = files::fread(h, 1);
    return mark == " " || mark == "*";
}

// The records after the header's count, up to count, that do not begin like a
// record: a whole record that a writer left out of the count keeps its mark.
std::vector<int64_t> surplus_without_mark(files::Handle h, const DbfHeader& d, int64_t count) {
    std::vector<int64_t> records;
    for (int64_t n = d.rec_no + 1; n <= count; ++n) {
        if (!begins_with_mark(h, d, n)) records.push_back(n);
    }
    return records;
}

}  // namespace

bool dbf_rett(std::string_view path_given) {
    if (path_given.find_first_not_of(' ') == std::string_view::npos) return true;
    const std::string path = completed_table_name(path_given);
    const files::Handle h = files::fopen(path, 12);
    if (h == files::kInvalid) {
        show_open_failure(path);
        return false;
    }
    const DbfHeader d = read_dbf_header(h);
    ui::message_box(structure_text(d));
    if (!d.describes_file()) {
        files::fclose(h);
        return false;
    }

    if (d.count_is_whole() && d.whole_records() != d.rec_no) {  // A
        show_repair_notice(path);
        if (write_count(h, d.whole_records()) == 0) {
            files::fclose(h);
            proclib::jMESSAGEBOX(
                "Versuch Datei " + path + " wiederherzustellen gescheiter!\rKeine Schreibrechte!",
                4144, kTitleFileAccess, 20000);
            return false;
        }
    } else if (d.file_len < d.expected_length(d.rec_no)) {  // B
        if (!growth_allowed(path, d.file_len, d.expected_length(d.rec_no))) {
            write_held_count(h, path, d);
        } else {
            show_repair_notice(path);
            lengthen_table(h, d, d.expected_length(d.rec_no));
        }
    } else if (d.file_len > d.expected_length(d.rec_no)) {  // C
        // Several surplus records are counted rounded up, a single one as one.
        const bool several = d.file_len > d.expected_length(d.rec_no + 1);
        int64_t count = several ? d.whole_records() + 1 : d.rec_no + 1;
        if (!growth_allowed(path, d.file_len, d.expected_length(count))) {
            count = write_held_count(h, path, d);
        } else {
            show_repair_notice(path);
            lengthen_table(h, d, d.expected_length(count));
            write_count(h, count);
        }
        const std::vector<int64_t> surplus = surplus_without_mark(h, d, count);
        files::fclose(h);
        if (!surplus.empty()) mark_surplus_deleted(path, surplus);
        return true;
    }
    files::fclose(h);
    return true;
}

}  // namespace tavolix
