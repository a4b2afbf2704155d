// Times the table engine on a generated table of 200,000 records with two
// memo fields: a scan reading every record with its memos (exclusive and
// shared, the shared one also against the exclusive), pack and copy, each
// beside a plain sequential read or byte copy of the same files in turn, best
// of five, and prints the ratios and the memory the runs added.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "platform/runtime/error.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/table.h"

namespace {

namespace fs = std::filesystem;

// Builds one source table in a temporary directory and runs the measurements on it or on a copy.
// The runs are lambdas in main that share the session, slot 1 and peak_kb, so each table run
// closes its table before the next opens one. bench::best_in_turn returns its times in the order
// of the list given, and main picks them out by index. Each table run is set against plain file
// work timed in the same rounds, so the ratios depend less on the machine than the seconds do.
constexpr int kRecords = 200000;

// The second number in statm is the resident size in pages; the first is read only to get past it.
// With 4096-byte pages, 2500 pages give 2500 * 4 = 10000 kB. If the file cannot be read, the
// result is 0.
long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

size_t read_sequentially(const std::vector<std::string>& paths) {
    std::vector<char> buf(1 << 20);
    size_t total = 0;
    for (const std::string& p : paths) {
        std::FILE* f = std::fopen(p.c_str(), "rb");
        // fread returns 0 only at the end or on an error, so a short last block still counts: 2.5
        // MiB arrives as 1, 1, 0.5 and then 0.
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) total += n;
        std::fclose(f);
    }
    return total;
}

void copy_bytes(const std::string& from, const std::string& to) {
    std::vector<char> buf(1 << 20);
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), in)) > 0;)
        std::fwrite(buf.data(), 1, n, out);
    std::fclose(in);
    // fflush must come first: fdatasync forces out only what the kernel already holds, not what
    // stdio still buffers. The timed copy thus includes the write to disk.
    std::fflush(out);
    ::fdatasync(fileno(out));
    std::fclose(out);
}

void generate(table::Session& s, const std::string& path) {
    s.create(path, "gen",
             {{"ID", 'I'},
              {"NAME", 'C', 30},
              {"AMOUNT", 'N', 12, 2},
              {"DAY", 'D'},
              {"NOTES", 'M'},
              {"REMARK", 'M'}});
    table::Table* t = s.table();
    // One object serves all the records, and each pass sets its five properties anew, so no value
    // carries over. It never gets a DAY.
    rt::Object o;
    for (int i = 1; i <= kRecords; ++i) {
        o.add_property("ID", rt::Value(i));
        o.set_property("ID", rt::Value(i));
        o.add_property("NAME", rt::Value("Kunde"));
        o.set_property("NAME", rt::Value("Kunde " + std::to_string(i)));
        o.add_property("AMOUNT", rt::Value(0.0));
        o.set_property("AMOUNT", rt::Value(i * 0.37, 2));
        o.add_property("NOTES", rt::Value(""));
        // Lengths run from 80 to 279 bytes and the letter changes with each record: record 1 gets
        // 81 times 'b', record 200 gets 80 times 's'.
        o.set_property("NOTES", rt::Value(std::string(size_t(80 + i % 200), char('a' + i % 26))));
        o.add_property("REMARK", rt::Value(""));
        o.set_property("REMARK", rt::Value("Bemerkung zu " + std::to_string(i)));
        t->insert_from(o);
        if (i % 100 == 0) t->delete_record();  // one record in a hundred for pack to drop
    }
    s.close();
}

}  // namespace

int main() {
    rt::TryScope scope;
    const fs::path dir = fs::temp_directory_path() / ("tavolix_bench" + rt::unique_name());
    fs::create_directories(dir);
    const std::string source = (dir / "bench.dbf").string();
    const std::string source_memo = (dir / "bench.fpt").string();
    const std::string work = (dir / "work.dbf").string();
    const std::string work_memo = (dir / "work.fpt").string();
    table::Session s;
    s.make_current();
    // The table is generated while the arguments are evaluated, so this line appears only once the
    // work is done.
    std::printf("generating %d records ... %.2f s\n", kRecords,
                bench::seconds([&] { generate(s, source); }));
    std::printf("table %.1f MB, memo file %.1f MB\n", fs::file_size(source) / 1e6,
                fs::file_size(source_memo) / 1e6);

    // Taken after generating, so memory that generation leaves behind is not counted as added by
    // the scans.
    const long base_kb = resident_kb();
    long peak_kb = base_kb;

    // The same scan opened exclusively and shared.
    const auto scan_opened = [&](bool exclusive) {
        // exclusive is captured by value because the parameter is gone when the returned lambda
        // runs; the rest are locals of main, which outlive the runs.
        return [&, exclusive] {
            s.use({source, "scan", 1, exclusive, true});
            table::Table* t = s.table(1);
            size_t bytes = 0;
            for (t->go_top(); !t->eof(); t->skip()) {
                rt::ObjectRef r = t->scatter(true);
                bytes += r->get_property("NOTES").as_text().size();
                // Reading /proc costs time inside the measured run, so memory is sampled only at
                // record numbers divisible by 10,000.
                if (t->recno() % 10000 == 0) peak_kb = std::max(peak_kb, resident_kb());
            }
            s.close(1);
        };
    };
    // Where the scan's time goes: the pointer alone, and records without memos.
    const auto walk_run = [&] {
        s.use({source, "scan", 1, true, true});
        table::Table* t = s.table(1);
        for (t->go_top(); !t->eof(); t->skip()) {
        }
        s.close(1);
    };
    const auto no_memo_run = [&] {
        s.use({source, "scan", 1, true, true});
        table::Table* t = s.table(1);
        for (t->go_top(); !t->eof(); t->skip()) t->scatter(false);
        s.close(1);
    };
    const std::vector<double> reads = bench::best_in_turn({
        {nullptr,
         [&] {
             read_sequentially({source, source_memo});
         }},
        {nullptr, scan_opened(true)},
        {nullptr, scan_opened(false)},
        {nullptr, walk_run},
        {nullptr, no_memo_run},
    });
    const double plain_read = reads[0], scan = reads[1], shared_scan = reads[2], walk = reads[3],
                 no_memo = reads[4];
    const long scan_kb = peak_kb - base_kb;

    // pack drops the deleted records, so each round needs an unpacked copy again; best_in_turn
    // makes it before the clock starts.
    auto fresh_copy = [&] {
        fs::copy_file(source, work, fs::copy_options::overwrite_existing);
        fs::copy_file(source_memo, work_memo, fs::copy_options::overwrite_existing);
    };
    const long before_writes_kb = resident_kb();
    const std::vector<double> writes = bench::best_in_turn({
        {nullptr,
         [&] {
             copy_bytes(source, work);
             copy_bytes(source_memo, work_memo);
         }},
        {fresh_copy,
         [&] {
             s.use({work, "pack", 1, true, false});
             s.table(1)->pack();
             s.close(1);
         }},
        {nullptr,
         [&] {
             s.use({source, "copy", 1, true, true});
             s.table(1)->copy_to((dir / "copied.dbf").string(), true);
             s.close(1);
         }},
    });
    const double plain_copy = writes[0], pack = writes[1], copy = writes[2];
    // A difference of two end states, not a peak as scan_kb is, so it can be negative.
    const long writes_kb = resident_kb() - before_writes_kb;

    std::printf("best of five, each beside its anchor in turn\n");
    std::printf("%-34s %8.3f s\n", "sequential read of both files", plain_read);
    // A read of 0.05 s and a scan of 0.30 s give 6.00, just at the goal.
    std::printf("%-34s %8.3f s   ratio %.2f (goal 6)\n", "scan with memos", scan,
                scan / plain_read);
    std::printf("%-34s %8.3f s\n", "  of it: pointer moves alone", walk);
    std::printf("%-34s %8.3f s\n", "  of it: records without memos", no_memo);
    std::printf("%-34s %8.3f s   ratio %.2f, to the exclusive scan %.2f\n",
                "scan with memos, opened shared", shared_scan, shared_scan / plain_read,
                shared_scan / scan);
    std::printf("%-34s %8.3f s\n", "byte copy of both files", plain_copy);
    std::printf("%-34s %8.3f s   ratio %.2f (goal 2)\n", "pack (1% deleted)", pack,
                pack / plain_copy);
    std::printf("%-34s %8.3f s   ratio %.2f (goal 2)\n", "copy to with memos", copy,
                copy / plain_copy);
    std::printf("memory added: scan %ld kB, pack and copy %ld kB\n", scan_kb, writes_kb);
    fs::remove_all(dir);
    return 0;
}
