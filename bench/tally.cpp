// Times the count and highest value of a numeric field over the records that
// meet a condition, on generated tables of 200,000 and 400,000 records: each
// beside a walk that reads the same field of every record by hand, best of
// five in turn, and prints the ratios to the walk and of the larger table to
// the smaller (one pass costs in proportion to the records it reads).
#include "platform/table/tally.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "platform/expr/expr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/table.h"

namespace {

namespace fs = std::filesystem;

void generate(table::Session& s, const std::string& path, int records) {
    s.create(path, "gen", {{"NAME", 'C', 20}, {"NORDER", 'N', 10}, {"GRP", 'N', 2}});
    table::Table* t = s.table();
    rt::Object o;
    o.add_property("NAME", rt::Value(""));
    o.add_property("NORDER", rt::Value(0));
    o.add_property("GRP", rt::Value(0));
    for (int i = 1; i <= records; ++i) {
        o.set_property("NAME", rt::Value("Zeile " + std::to_string(i)));
        o.set_property("NORDER", rt::Value(i));
        o.set_property("GRP", rt::Value(i % 10));
        t->insert_from(o);
    }
    s.close();
}

struct Times {
    double walk, tally, tally_all;
};

Times time_table(table::Session& s, const std::string& path) {
    s.use({path, "gen", 1, true, true});
    s.select(1);
    table::Table* t = s.table(1);
    const std::optional<expr::Expression> condition = expr::Expression::parse("GRP < 5");
    double sink = 0;
    const std::vector<double> best = bench::best_in_turn({
        {nullptr,
         [&] {
             for (t->go_top(); !t->eof(); t->skip()) {
                 const rt::Value v = t->field("NORDER");
                 if (t->field("GRP").as_number() < 5) sink = std::max(sink, v.as_number());
             }
         }},
        {nullptr, [&] { sink += table::tally(*t, "NORDER", &*condition)->count; }},
        {nullptr, [&] { sink += table::tally(*t, "NORDER", nullptr)->count; }},
    });
    s.close(1);
    if (sink < 0) std::printf("%f\n", sink);
    return {best[0], best[1], best[2]};
}

}  // namespace

int main() {
    rt::TryScope scope;
    const fs::path dir = fs::temp_directory_path() / ("tavolix_bench" + rt::unique_name());
    fs::create_directories(dir);
    table::Session s;
    s.make_current();
    std::vector<Times> times;
    const int sizes[] = {200000, 400000};
    for (int records : sizes) {
        const std::string path = (dir / ("gen" + std::to_string(records) + ".dbf")).string();
        generate(s, path, records);
        times.push_back(time_table(s, path));
    }
    std::printf("best of five, each beside its anchor in turn\n");
    for (size_t i = 0; i < times.size(); ++i) {
        const Times& t = times[i];
        std::printf("%d records\n", sizes[i]);
        std::printf("  %-40s %8.3f s\n", "walk reading the fields by hand", t.walk);
        std::printf("  %-40s %8.3f s   ratio %.2f\n", "count and highest, condition GRP < 5",
                    t.tally, t.tally / t.walk);
        std::printf("  %-40s %8.3f s   ratio %.2f\n", "count and highest, every record",
                    t.tally_all, t.tally_all / t.walk);
    }
    std::printf("400,000 to 200,000 records: walk %.2f, count and highest %.2f (goal 2)\n",
                times[1].walk / times[0].walk, times[1].tally / times[0].tally);
    fs::remove_all(dir);
    return 0;
}
