// Header figures that ask a repair to grow a file past twice its length: the
// header repair writes the count of the records the file holds instead, the
// memo repair the next free block its length gives, each saying so with both
// figures; no file grows past what is allowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "tavolix/header_repair.h"
#include "tavolix/memo_repair.h"
#include "tests/support/case_printing.h"
#include "tests/tavolix/repair_test_support.h"

namespace {

using tavolix_test::memo_bytes;
using tavolix_test::read_le;
using tavolix_test::table_bytes;
using ui::BoxRequest;

const char* const kTitle = "Fehler beim Dateizugriff";

struct CountCase {
    const char* name;
    uint32_t count;
    int64_t length;
    uint16_t reclen;
    uint32_t count_after;
    int64_t length_after;
    bool figures;  // the notice names the header's count and the new one
};

void PrintTo(const CountCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.count, c.length, c.reclen, c.count_after, c.length_after,
                             c.figures);
}

class CountFarTooHigh : public tavolix_test::RepairTest,
                        public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountFarTooHigh, IsMendedWithoutGrowingTheFilePastTwiceItsLength) {
    const CountCase& c = GetParam();
    const std::string before = table_bytes(c.count, c.length, 'x', 296, c.reclen);
    put("kunden.dbf", before);
    const std::string path = temp.path("kunden.dbf");

    EXPECT_TRUE(tavolix::dbf_rett(path));

    const std::string after = get("kunden.dbf");
    ASSERT_EQ(int64_t(after.size()), c.length_after);
    EXPECT_LE(after.size(), 2 * before.size());
    EXPECT_EQ(read_le(after, 4, 4), c.count_after);
    EXPECT_EQ(after.substr(8, size_t(c.length) - 8), before.substr(8));
    ASSERT_EQ(rec.boxes.size(), 2u);
    std::string notice = "Versuche Datei " + path + " wiederherzustellen!";
    if (c.figures)
        notice += "\rSatzzahl im Header: " + std::to_string(c.count) +
                  "\rSatzzahl aus Dateilänge: " + std::to_string(c.count_after);
    EXPECT_EQ(rec.boxes[1], (BoxRequest{notice, 4144, kTitle, 20000}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountFarTooHigh,
    ::testing::Values(
        // 2.5 records: the cut record is completed and counted.
        CountCase{"FarTooHigh", 196633, 547, 100, 3, 597, true},
        // One flipped high byte over a whole number of records: repair A.
        CountCase{"HighByteFlipped", 0x01000003, 597, 100, 3, 597, false},
        // Exactly twice the length is still allowed; one record more is not.
        CountCase{"UpToTwiceTheLength", 7, 547, 100, 7, 997, false},
        CountCase{"PastTwiceTheLength", 8, 547, 100, 3, 597, true},
        // Not even the cut record may be completed: the whole ones are counted.
        CountCase{"CutRecordTooLong", 10, 300, 1000, 0, 300, true}),
    test_cases::by_name);

struct NextFreeCase {
    const char* name;
    uint32_t next_free;
    size_t length;
    uint32_t next_free_after;
    size_t length_after;
    bool figures;
};

void PrintTo(const NextFreeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.next_free, c.length, c.next_free_after, c.length_after,
                             c.figures);
}

class NextFreeFarTooHigh : public tavolix_test::RepairTest,
                           public ::testing::WithParamInterface<NextFreeCase> {};

TEST_P(NextFreeFarTooHigh, IsMendedWithoutGrowingTheFilePastTwiceItsLength) {
    const NextFreeCase& c = GetParam();
    const std::string before = memo_bytes(c.next_free, 64, c.length);
    put("kunden.FPT", before);
    const std::string memo = temp.path("kunden.FPT");

    EXPECT_TRUE(tavolix::fpt_rett(temp.path("kunden.dbf")));

    const std::string after = get("kunden.FPT");
    ASSERT_EQ(after.size(), c.length_after);
    EXPECT_EQ(after.substr(4, c.length - 4), before.substr(4));
    EXPECT_EQ(uint32_t(uint8_t(after[0])) << 24 | uint32_t(uint8_t(after[1])) << 16 |
                  uint32_t(uint8_t(after[2])) << 8 | uint32_t(uint8_t(after[3])),
              c.next_free_after);
    ASSERT_EQ(rec.boxes.size(), 2u);
    std::string notice = "Versuche Datei " + memo +
                         " wiederherzustellen!\rLassen Sie den Integritätstest der Datenbank "
                         "(Dienstprogramme) laufen!";
    if (c.figures)
        notice += "\rNr erster freier Block: " + std::to_string(c.next_free) +
                  "\rNr erster freier Block aus Dateilänge: " + std::to_string(c.next_free_after);
    EXPECT_EQ(rec.boxes[1], (BoxRequest{notice, 4144, kTitle, 20000}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextFreeFarTooHigh,
    ::testing::Values(NextFreeCase{"FarTooHigh", 0x7FFFFFFF, 512, 8, 512, true},
                      // A last block that is cut counts as held.
                      NextFreeCase{"LastBlockCut", 100, 450, 8, 450, true},
                      NextFreeCase{"UpToTwiceTheLength", 14, 448, 14, 896, false},
                      NextFreeCase{"PastTwiceTheLength", 15, 448, 7, 448, true}),
    test_cases::by_name);

}  // namespace
