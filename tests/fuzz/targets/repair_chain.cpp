// The repair-chain target: the tool's steps on a copy of a damaged table.
#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/ui/dialog_service.h"
#include "tavolix/companion_files.h"
#include "tavolix/dbf_load.h"
#include "tavolix/header_check.h"
#include "tavolix/header_repair.h"
#include "tavolix/log_file.h"
#include "tavolix/memo_read_test.h"
#include "tavolix/memo_repair.h"
#include "tavolix/rescue_run.h"
#include "tests/fuzz/targets/targets.h"

namespace fuzz {

namespace {

// Every box takes its default answer and an error no handler takes is passed
// over quietly; once per process, the template memo file is put in the
// current folder, where the memo repair looks for it.
void prepare() {
    ui::set_dialog_responder(ui::neutral_answer);
    rt::set_default_error_handler([](const rt::Error&) { return rt::Resolution::Continue; });
    static const bool done = [] {
        const auto template_memo = files::read_all(std::string(TAVOLIX_BINARY_DIR) + "/repair.fpt");
        if (template_memo)
            files::write_all(work_folder() + tavolix::kTemplateMemoFile, *template_memo);
        files::set_current_folder(work_folder());
        return true;
    }();
    (void)done;
}

// A fresh folder for each run, so nothing an earlier run left counts.
std::string fresh_folder() {
    const std::string folder = work_folder() + "chain/";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void run_steps(const std::string& path, const std::string& folder) {
    if (tavolix::DBF_status(path) == 0) tavolix::dbf_rett(path);
    tavolix::fpt_rett(path);
    int load = tavolix::DBF_load(path);
    if (load < 0) load = tavolix::DBF_load(path);
    if (load == 0 && !tavolix::memo_read_test(path, folder + tavolix::kReadTestLog))
        tavolix::rescue_run(path, folder + tavolix::kRescueLog);
}

}  // namespace

void repair_chain(const TableFiles& files) {
    prepare();
    const std::string folder = fresh_folder();
    const std::string path = write_table(files, folder);
    try {
        run_steps(path, folder);
    } catch (const rt::RuntimeError&) {
    } catch (const rt::CancelUnwind&) {
    }
    table::Session::current().close_all_tables();
    files::fclose_all();
    read_in_full(path, {});
}

}  // namespace fuzz
