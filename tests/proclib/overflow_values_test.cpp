// jRemOverFlowVal on a small table: which values are cleared in which scope,
// the result codes, a failing write and the pointer and area put back.
#include "proclib/overflow_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/fault_seam.h"
#include "platform/table/table.h"
#include "tests/proclib/box_recorder.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// Fits WIDE itself: fifteen characters less the point and two decimals leave twelve for the
// integer part. The table therefore takes the value, and it is jRemOverFlowVal that finds it too
// wide.
constexpr double kBig = 12345678901.0;  // eleven digits: too wide for ten characters

class JRemOverFlowVal : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        other = session.create(dir.path("other.dbf"), "OTHER", {{"X", 'C', 2}}, 0);
        area =
            session.create(dir.path("nums.dbf"), "NUMS",
                           {{"WIDE", 'N', 15, 2}, {"OPT", 'N', 8, 0, true}, {"NAME", 'C', 5}}, 0);
        ASSERT_GT(area, 0);
        t = session.table(area);
    }
    // The hook is set through a free function and would outlive the test, failing writes of later
    // ones, so it is taken off here. The default session becomes current before the member session
    // is destroyed.
    void TearDown() override {
        files::set_fault_hook(nullptr);
        table::Session::default_session().make_current();
    }

    // One record per (wide, opt) pair; nullopt stands for null.
    void fill(const std::vector<std::pair<double, std::optional<double>>>& rows) {
        // NAME stays blank, and the pointer ends on the last record appended. A failing ASSERT
        // leaves only this helper, not the test that called it.
        for (const auto& [wide, opt] : rows) {
            ASSERT_TRUE(t->append_blank());
            ASSERT_TRUE(t->replace("WIDE", Value(wide)));
            ASSERT_TRUE(t->replace("OPT", opt ? Value(*opt) : Value::null(rt::Kind::Number)));
        }
    }
    // Walks the whole table and gives one "WIDE/OPT" text per record, with decimals cut off, so
    // -999999999.99 reads as -999999999. The record number is noted first and restored, because
    // CodesAndScopes checks the pointer after calling this.
    std::vector<std::string> values() {
        std::vector<std::string> out;
        const uint32_t at = t->recno();
        for (t->go_top(); !t->eof(); t->skip()) {
            const Value opt = t->field("OPT");
            out.push_back(std::to_string(int64_t(t->field("WIDE").as_number())) + "/" +
                          (opt.is_null() ? "null" : std::to_string(int64_t(opt.as_number()))));
        }
        t->go_to(at);
        return out;
    }

    proclib_test::BoxRecorder rec;
    test_files::TempDir dir;
    // Declared after dir, so it is destroyed before the directory that holds its tables.
    table::Session session;
    int area = 0, other = 0;
    table::Table* t = nullptr;
};

// The result is a sum: 1 for a cleared overflow plus 2 for a cleared null. An empty scope means
// the current record, here the only one.
TEST_F(JRemOverFlowVal, OverflowAndNullInOneRecordGiveThreeAndBothZero) {
    fill({{kBig, std::nullopt}});
    session.select(other);
    EXPECT_EQ(proclib::jRemOverFlowVal("NUMS", {}, true).as_integer(), 3);
    EXPECT_EQ(values(), (std::vector<std::string>{"0/0"}));
    EXPECT_EQ(session.current_area(), other);
}

TEST_F(JRemOverFlowVal, CodesAndScopes) {
    struct Case {
        const char* scope;
        bool nulls;
        uint32_t start;
        // 0 when nothing was cleared, 1 for overflows, 2 for nulls, 3 for both.
        int code;
        std::vector<std::string> after;
    };
    const std::string big = std::to_string(int64_t(kBig));
    // An empty scope touches only the start record, REST runs from it to the end, NEXT counts from
    // it, while ALL and FOR cover the table wherever the pointer stands. Record 4 has ten digits
    // and is never an overflow; its null goes only when nulls are asked for.
    const std::vector<Case> cases{
        {"", false, 2, 1, {big + "/null", "0/5", big + "/7", "9999999999/null"}},
        {"", false, 4, 0, {big + "/null", big + "/5", big + "/7", "9999999999/null"}},
        {"", true, 1, 3, {"0/0", big + "/5", big + "/7", "9999999999/null"}},
        {"ALL", false, 3, 1, {"0/null", "0/5", "0/7", "9999999999/null"}},
        {"all", true, 1, 3, {"0/0", "0/5", "0/7", "9999999999/0"}},
        {"REST", false, 3, 1, {big + "/null", big + "/5", "0/7", "9999999999/null"}},
        {"NEXT 2", false, 1, 1, {"0/null", "0/5", big + "/7", "9999999999/null"}},
        {"NEXT 1", true, 4, 2, {big + "/null", big + "/5", big + "/7", "9999999999/0"}},
        {"FOR OPT = 7", true, 1, 1, {big + "/null", big + "/5", "0/7", "9999999999/null"}},
        {"FOR ISNULL(OPT)", true, 2, 3, {"0/0", big + "/5", big + "/7", "9999999999/0"}},
        {"FOR OPT = 99", true, 2, 0, {big + "/null", big + "/5", big + "/7", "9999999999/null"}},
    };
    for (const Case& c : cases) {
        // A call changes the data, so each case starts from an emptied table whose records are
        // numbered from 1 again.
        ASSERT_TRUE(t->zap());
        fill({{kBig, std::nullopt}, {kBig, 5}, {kBig, 7}, {9999999999.0, std::nullopt}});
        t->go_to(c.start);
        session.select(other);
        EXPECT_EQ(proclib::jRemOverFlowVal("NUMS", c.scope, c.nulls).as_integer(), c.code)
            << c.scope;
        EXPECT_EQ(values(), c.after) << c.scope;
        EXPECT_EQ(t->recno(), c.start) << c.scope;
        EXPECT_EQ(session.current_area(), other) << c.scope;
    }
}

// The sign counts and the decimals do not: -999999999 takes ten characters and stays, -1000000000
// takes eleven and becomes 0, 9999999999 takes ten and stays.
TEST_F(JRemOverFlowVal, TenCharactersHoldTheSignAndTheIntegerPart) {
    fill({{-999999999.99, 1}, {-1000000000.0, 1}, {9999999999.99, 1}});
    EXPECT_EQ(proclib::jRemOverFlowVal("NUMS", "ALL").as_integer(), 1);
    EXPECT_EQ(values(), (std::vector<std::string>{"-999999999/1", "0/1", "9999999999/1"}));
}

TEST_F(JRemOverFlowVal, AFailingWriteNegatesTheOverflows) {
    fill({{kBig, std::nullopt}});
    // Writes out what fill left pending, so that the fault meets only later writes.
    ASSERT_TRUE(t->flush());
    files::set_fault_hook([](const files::Attempt& a) {
        return a.operation == files::Operation::Write && a.path.ends_with("nums.dbf") ? 5 : 0;
    });
    EXPECT_EQ(proclib::jRemOverFlowVal("NUMS", "ALL", false).as_integer(), -1);
    // The refused overflow counts as -1 and the null adds 2, which gives 1. This is the same
    // number as a plain overflow success.
    EXPECT_EQ(proclib::jRemOverFlowVal("NUMS", "ALL", true).as_integer(), 1);
}

TEST_F(JRemOverFlowVal, AMissingAliasShowsTheBoxAndGivesTrue) {
    for (const Value& alias : {Value(), Value("NIRGENDS"), Value(3)}) {
        rec.boxes.clear();
        const Value result = proclib::jRemOverFlowVal(alias);
        // The kind is checked first because a normal call returns a number, and here the answer is
        // a logical value.
        EXPECT_EQ(result.kind(), rt::Kind::Logical);
        EXPECT_TRUE(result.as_logical());
        EXPECT_EQ(rec.boxes,
                  (std::vector<ui::BoxRequest>{{"Kein Alias übergeben, oder Tabelle nicht geöffnet",
                                                4144, "Overflowremove", 10000}}));
    }
}

}  // namespace
