// Times keeping indexes current on a generated table of 200,000 records with
// three tags (one unique): 10,000 appends and 10,000 replaces of a key field,
// each beside the same work on the table without its index, opened
// exclusively and shared, each timed until flushed to the files; prints the
// ratios of the best of five runs (goal 3) and the most memory a run added;
// then 200 appends to a table of 50,000 records with the same tags, timed
// from open to close, beside the same without tags.
#include <unistd.h>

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

constexpr int kRecords = 200000;
constexpr int kChanges = 10000;
constexpr int kSmallRecords = 50000;
constexpr int kSmallAppends = 200;

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string code_of(int i) {
    return "C" + std::to_string(1000000 + i);
}

void generate(table::Session& s, const std::string& path, int records) {
    s.create(path, "gen",
             {{"ID", 'I'}, {"NAME", 'C', 24}, {"CODE", 'C', 10}, {"AMOUNT", 'N', 12, 2}});
    table::Table* t = s.table();
    rt::Object o;
    o.add_property("ID", rt::Value(0));
    o.add_property("NAME", rt::Value(""));
    o.add_property("CODE", rt::Value(""));
    o.add_property("AMOUNT", rt::Value(0.0));
    for (int i = 1; i <= records; ++i) {
        o.set_property("ID", rt::Value(i));
        o.set_property("NAME", rt::Value("Kunde " + std::to_string((i * 7919) % 50000)));
        o.set_property("CODE", rt::Value(code_of(i)));
        o.set_property("AMOUNT", rt::Value(i * 0.37, 2));
        t->insert_from(o);
    }
    s.close();
}

void add_tags(table::Session& s, const std::string& path) {
    s.use({path, "tags", 1, true, false});
    for (auto [tag, expression, unique] :
         {std::tuple{"NAME", "NAME", false}, {"CODE", "CODE", true}, {"AMOUNT", "AMOUNT", false}}) {
        table::IndexRequest r;
        r.expression = expression;
        r.tag = tag;
        r.unique = unique;
        s.table(1)->index_on(r);
    }
    s.close(1);
}

// Appends count records numbered on from after.
void append_new(table::Table& t, int after, int count) {
    rt::Object o;
    o.add_property("ID", rt::Value(0));
    o.add_property("NAME", rt::Value(""));
    o.add_property("CODE", rt::Value(""));
    for (int i = 1; i <= count; ++i) {
        o.set_property("ID", rt::Value(after + i));
        o.set_property("NAME", rt::Value("Neu " + std::to_string((i * 31) % 5000)));
        o.set_property("CODE", rt::Value(code_of(after + i)));
        t.insert_from(o);
    }
}

struct Work {
    double appends = 0, replaces = 0;
    long memory_kb = 0;
};

Work run(table::Session& s, const std::string& path, bool exclusive) {
    Work w;
    const long before = resident_kb();
    s.use({path, "work", 1, exclusive, false});
    table::Table* t = s.table(1);
    w.appends = bench::seconds([&] {
        append_new(*t, kRecords, kChanges);
        t->flush();
    });
    w.replaces = bench::seconds([&] {
        for (int i = 1; i <= kChanges; ++i) {
            t->go_to(uint32_t(1 + (int64_t(i) * 104729) % kRecords));
            t->replace("NAME", rt::Value("Anders " + std::to_string(i % 7000)));
        }
        t->flush();
    });
    s.close(1);
    w.memory_kb = resident_kb() - before;
    return w;
}

}  // namespace

int main() {
    rt::TryScope scope;
    const fs::path dir = fs::temp_directory_path() / ("tavolix_bench" + rt::unique_name());
    fs::create_directories(dir);
    const std::string plain = (dir / "plain.dbf").string();
    const std::string indexed = (dir / "indexed.dbf").string();
    const std::string work = (dir / "work.dbf").string();
    table::Session s;
    s.make_current();
    std::printf("generating %d records ... %.2f s\n", kRecords,
                bench::seconds([&] { generate(s, plain, kRecords); }));
    fs::copy_file(plain, indexed);
    std::printf("three tags ... %.2f s\n", bench::seconds([&] { add_tags(s, indexed); }));
    auto fresh = [&](const std::string& from) {
        fs::remove((dir / "work.cdx"));
        fs::copy_file(from, work, fs::copy_options::overwrite_existing);
        const fs::path cdx = fs::path(from).replace_extension(".cdx");
        if (fs::exists(cdx)) fs::copy_file(cdx, dir / "work.cdx");
    };
    // The best of five runs of each, on fresh copies, the two taking turns so
    // that both meet the machine in the same state.
    const auto best = [&](bool exclusive) {
        Work without{1e9, 1e9, 0}, with{1e9, 1e9, 0};
        for (int i = 0; i < 5; ++i)
            for (auto [from, w] : {std::pair{&plain, &without}, std::pair{&indexed, &with}}) {
                fresh(*from);
                const Work r = run(s, work, exclusive);
                w->appends = std::min(w->appends, r.appends);
                w->replaces = std::min(w->replaces, r.replaces);
                w->memory_kb = std::max(w->memory_kb, r.memory_kb);
            }
        return std::pair{without, with};
    };
    for (bool exclusive : {true, false}) {
        const auto [without, with] = best(exclusive);
        const char* mode = exclusive ? "exclusive" : "shared";
        std::printf("%-9s %d appends: %7.3f s without tags, %7.3f s with, ratio %.2f (goal 3)\n",
                    mode, kChanges, without.appends, with.appends, with.appends / without.appends);
        std::printf("%-9s %d replaces: %7.3f s without tags, %7.3f s with, ratio %.2f (goal 3)\n",
                    mode, kChanges, without.replaces, with.replaces,
                    with.replaces / without.replaces);
        std::printf("%-9s memory added: %ld kB without tags, %ld kB with\n", mode,
                    without.memory_kb, with.memory_kb);
    }

    // A short session on a smaller table: open, 200 appends, close.
    const std::string small_plain = (dir / "small.dbf").string();
    const std::string small_indexed = (dir / "smallx.dbf").string();
    generate(s, small_plain, kSmallRecords);
    fs::copy_file(small_plain, small_indexed);
    add_tags(s, small_indexed);
    const auto session = [&] {
        s.use({work, "work", 1, true, false});
        append_new(*s.table(1), kSmallRecords, kSmallAppends);
        s.close(1);
    };
    const std::vector<double> small = bench::best_in_turn({
        {[&] { fresh(small_plain); }, session},
        {[&] { fresh(small_indexed); }, session},
    });
    // The last run was the one with tags: they hold every record.
    s.use({work, "work", 1, true, false});
    table::Table* t = s.table(1);
    const bool kept = t->record_count() == kSmallRecords + kSmallAppends && t->tags().size() == 3 &&
                      t->verify_indexes().empty();
    s.close(1);
    std::printf(
        "%d appends to %d records, open to close: %7.4f s without tags, %7.4f s with, "
        "ratio %.2f (goal 3), tags %s\n",
        kSmallAppends, kSmallRecords, small[0], small[1], small[1] / small[0],
        kept ? "verified" : "FAILED");
    fs::remove_all(dir);
    return 0;
}
