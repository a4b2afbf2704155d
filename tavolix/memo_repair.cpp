// fpt_rett: the memo-file repair through low-level file access.
#include "tavolix/memo_repair.h"

#include <algorithm>
#include <string>
#include <variant>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/table/companion_names.h"
#include "platform/ui/message_box.h"
#include "tavolix/byte_codecs.h"
#include "tavolix/companion_files.h"
#include "tavolix/file_padding.h"
#include "tavolix/file_swap.h"
#include "tavolix/growth_limit.h"
#include "tavolix/header_boxes.h"
#include "tavolix/table_header.h"

namespace tavolix {

namespace {

// Brings a memo file that is shorter than its header claims back into agreement with that header.
// fpt_rett first sees to it that a file exists, from the template if need be, then compares the
// real length with the declared one. A short file is filled up with spaces or, where
// growth_allowed refuses that much growth, gets a new next free block in its header. One handle
// serves both the reading and the writing.
void copy_template(const std::string& memo) {
    rt::guarded<bool>([&]() -> std::variant<bool, rt::Fault> {
        const std::string source = template_memo_file();
        if (!files::exists(source)) return rt::Fault(rt::kErrFileNotFound, {}, source);
        if (auto r = files::copy_file(source, memo); rt::failed(r)) return std::get<rt::Fault>(r);
        return true;
    });
}

// The next free block as 4 bytes big-endian at offset 0.
void write_next_free(files::Handle h, int64_t block) {
    // The reversal puts the highest byte in front, so block 258 is stored as 00 00 01 02.
    std::string bytes = dez2byte(double(block), 4);
    std::reverse(bytes.begin(), bytes.end());
    if (!bytes.empty() && files::fseek(h, 0) == 0) files::fwrite(h, bytes);
}

}  // namespace

bool fpt_rett(std::string_view table_path) {
    // A memo file missing only because a crash cut its swap short is back first.
    clear_interrupted_swaps(table_path);
    const std::string memo = table::memo_path_for(table_path);
    if (!files::exists(memo)) {
        ui::message_box("Memodatei " + memo +
                            " nicht auffindbar!\rVersuche neue Datei anzulegen\rDer Inhalt alle "
                            "Freitextfelder ist nicht wiederherstellbar!",
                        4144, kTitleFileAccess, 20000);
        copy_template(memo);
    }
    const files::Handle h = files::fopen(memo, 2);
    if (h == files::kInvalid) return false;
    const MemoHeader m = read_memo_header(h);
    ui::message_box("Stuktur\rDateilänge: " + std::to_string(m.file_len) +
                    "\rBlockgröße: " + std::to_string(m.block) +
                    "\rNr erster freier Block: " + std::to_string(m.frei) + "\r");
    // A block size of 0 makes the declared length 0 and so ends here, which keeps the division
    // further down from dividing by zero.
    if (m.file_len >= m.declared_length()) {
        files::fclose(h);
        return false;
    }
    const std::string notice = "Versuche Datei " + memo +
                               " wiederherzustellen!\rLassen Sie den Integritätstest der "
                               "Datenbank (Dienstprogramme) laufen!";
    if (!growth_allowed(memo, m.file_len, m.declared_length())) {
        // The next free block is what is wrong: the one after the blocks the file holds.
        const int64_t held = (m.file_len + m.block - 1) / m.block;
        ui::message_box(notice + "\rNr erster freier Block: " + std::to_string(m.frei) +
                            "\rNr erster freier Block aus Dateilänge: " + std::to_string(held),
                        4144, kTitleFileAccess, 20000);
        // The division rounds up, so a partly filled last block counts as used: 1000 bytes in
        // blocks of 64 give 16, not 15.
        write_next_free(h, held);
    } else {
        ui::message_box(notice, 4144, kTitleFileAccess, 20000);
        // With blocks of 64 and next free block 100 the declared length is 6400; a file of 6000
        // bytes gets 400 spaces from offset 6000 on.
        write_spaces(h, m.file_len, m.declared_length() - m.file_len);
    }
    files::fclose(h);
    return true;
}

}  // namespace tavolix
