// Times the memo read test and the rescue run on a generated table of 200,000
// records with two memo fields, each beside the engine's plain scan of the
// same table (every record read with its memos) in turn, best of five, and
// prints the ratios.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "platform/runtime/error.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/table.h"
#include "platform/ui/dialog_service.h"
#include "tavolix/log_file.h"
#include "tavolix/memo_read_test.h"
#include "tavolix/rescue_run.h"

namespace {

namespace fs = std::filesystem;

// Measures two maintenance runs against a plain scan of the same generated table. main builds the
// source once, and each measured job has a preparing step that closes everything and opens the
// table it needs. The scan and the read test share the source, while the rescue run gets a new
// copy each time.
constexpr int kRecords = 200000;

void generate(table::Session& s, const std::string& path) {
    rt::TryScope scope;
    s.create(
        path, "gen",
        {{"ID", 'I'}, {"NAME", 'C', 30}, {"AMOUNT", 'N', 12, 2}, {"NOTES", 'M'}, {"REMARK", 'M'}});
    table::Table* t = s.table();
    rt::Object o;
    for (const char* name : {"ID", "NAME", "AMOUNT", "NOTES", "REMARK"}) o.add_property(name);
    for (int i = 1; i <= kRecords; ++i) {
        o.set_property("ID", rt::Value(i));
        o.set_property("NAME", rt::Value("Kunde " + std::to_string(i)));
        o.set_property("AMOUNT", rt::Value(i * 0.37, 2));
        // Lengths run from 80 to 279, so memos differ in size: record 200 gets 80 times the letter
        // s.
        o.set_property("NOTES", rt::Value(std::string(size_t(80 + i % 200), char('a' + i % 26))));
        o.set_property("REMARK", rt::Value("Bemerkung zu " + std::to_string(i)));
        t->insert_from(o);
        // Deletes every hundredth record, 2,000 in all, so the runs also meet deleted ones.
        if (i % 100 == 0) t->delete_record();
    }
    s.close();
}

}  // namespace

int main() {
    // The final 0 keeps a platform already set in the environment; otherwise no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Installed before any run, so that a dialog gets an answer without a user.
    ui::set_dialog_responder(ui::neutral_answer);
    const fs::path dir = fs::temp_directory_path() / ("tavolix_bench" + rt::unique_name());
    fs::create_directories(dir);
    const std::string source = (dir / "bench.dbf").string();
    const std::string work = (dir / "work.dbf").string();
    const std::string log = (dir / "log.txt").string();
    table::Session& s = table::Session::current();
    std::printf("generating %d records ... %.2f s\n", kRecords,
                bench::seconds([&] { generate(s, source); }));

    auto close_all = [&] { s.close_all_tables(); };
    auto open_source = [&] {
        close_all();
        s.use({source, "ctest", 1, true, false});
    };
    // The rescue run may change its table, so each round starts from the untouched source. Tables
    // are closed first because the copies overwrite the work files.
    auto fresh_work = [&] {
        close_all();
        fs::copy_file(source, work, fs::copy_options::overwrite_existing);
        // The memo file has to be copied along, since the table's memo fields point to blocks in
        // it.
        fs::copy_file(dir / "bench.fpt", dir / "work.fpt", fs::copy_options::overwrite_existing);
        s.use({work, "ctest", 1, true, false});
    };
    // Each pair holds the preparation and then the job; the results come back in this order and
    // are read by position below.
    const std::vector<double> best = bench::best_in_turn({
        {open_source,
         [&] {
             table::Table* t = s.table(1);
             // The argument true includes the memo fields, without which the scan would be no fair
             // measure for runs that read them.
             for (t->go_top(); !t->eof(); t->skip()) t->scatter(true);
         }},
        {open_source, [&] { tavolix::memo_read_test(source, log); }},
        {fresh_work, [&] { tavolix::rescue_run(work, log); }},
    });
    // The last job's tables are still open here and have to be closed before the folder is
    // removed.
    close_all();
    const double scan = best[0], read_test = best[1], rescue = best[2];

    std::printf("best of five, each beside the scan in turn\n");
    std::printf("%-28s %8.3f s\n", "plain scan with memos", scan);
    std::printf("%-28s %8.3f s   ratio %.2f (goal 1.5)\n", "memo read test", read_test,
                read_test / scan);
    std::printf("%-28s %8.3f s   ratio %.2f (goal 3)\n", "rescue run", rescue, rescue / scan);
    fs::remove_all(dir);
    return 0;
}
