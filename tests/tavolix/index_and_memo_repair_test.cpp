// The index release and the memo-file repair on generated files, and the
// template memo file the build writes beside the tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "tavolix/index_release.h"
#include "tavolix/memo_repair.h"
#include "tests/support/case_printing.h"
#include "tests/tavolix/repair_test_support.h"

namespace {

using tavolix_test::memo_bytes;
using tavolix_test::table_bytes;
using ui::BoxRequest;

std::string built_template() {
    return files::read_all(std::string(TAVOLIX_BINARY_DIR) + "/repair.fpt").value_or("");
}

struct FlagsCase {
    uint8_t before, after;
};

void PrintTo(const FlagsCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.before, c.after);
}

class IndexRelease : public tavolix_test::RepairTest,
                     public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(IndexRelease, ClearsBitZeroOnlyAndDeletesTheIndex) {
    put("orders.dbf", table_bytes(3, 597, 26, 296, 100, GetParam().before));
    put("orders.cdx", "index");
    // The path is handed over without an extension, so the function has to find orders.dbf and
    // orders.cdx itself.
    EXPECT_TRUE(tavolix::cdxex(temp.path("orders")));
    const std::string after = get("orders.dbf");
    EXPECT_EQ(uint8_t(after[28]), GetParam().after);
    // The expected file is built with the same arguments except for the flags, so a change to any
    // byte other than 28 fails here too.
    std::string expected = table_bytes(3, 597, 26, 296, 100, GetParam().after);
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(on_disk("orders.cdx"));
    EXPECT_TRUE(rec.boxes.empty());
}

// Bit 0 set together with another bit, already clear, set alone, and set among all eight: 0xff
// must become 0xfe, which shows that the other seven bits stay.
INSTANTIATE_TEST_SUITE_P(Cases, IndexRelease,
                         ::testing::Values(FlagsCase{3, 2}, FlagsCase{2, 2}, FlagsCase{1, 0},
                                           FlagsCase{0xff, 0xfe}));

class IndexAndMemoTest : public tavolix_test::RepairTest {};

TEST_F(IndexAndMemoTest, IndexReleaseWithoutIndexFileIsNoError) {
    // The extension is in capitals here and there is no orders.cdx; the flags must still go from 3
    // to 2.
    put("orders.DBF", table_bytes(3, 597, 26, 296, 100, 3));
    EXPECT_TRUE(tavolix::cdxex(temp.path("orders")));
    EXPECT_EQ(get("orders.DBF")[28], 2);
}

TEST_F(IndexAndMemoTest, IndexReleaseOfAMissingTableFails) {
    // Only the index exists. The call has to fail before it deletes anything, so orders.cdx must
    // still be there afterwards.
    put("orders.cdx", "index");
    EXPECT_FALSE(tavolix::cdxex(temp.path("orders.dbf")));
    EXPECT_TRUE(on_disk("orders.cdx"));
}

TEST_F(IndexAndMemoTest, IndexReleaseDoesNotLengthenAFileWithoutFlagsByte) {
    // Ten bytes, so offset 28 lies past the end. Writing the flag there would lengthen the file.
    put("kurz.dbf", "0123456789");
    EXPECT_TRUE(tavolix::cdxex(temp.path("kurz.dbf")));
    EXPECT_EQ(get("kurz.dbf"), "0123456789");
}

// The declared length is next_free times block. The flag padded is both the expected return value
// and whether the file should grow.
struct MemoCase {
    uint32_t next_free;
    uint16_t block;
    size_t length;
    bool padded;
};

void PrintTo(const MemoCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.next_free, c.block, c.length, c.padded);
}

class MemoRepair : public tavolix_test::RepairTest,
                   public ::testing::WithParamInterface<MemoCase> {};

TEST_P(MemoRepair, PadsAShortMemoFileToItsDeclaredLength) {
    const MemoCase& c = GetParam();
    const std::string before = memo_bytes(c.next_free, c.block, c.length);
    put("kunden.FPT", before);
    const std::string memo = temp.path("kunden.FPT");
    // The argument is the table's name; the memo file is found from it even though its extension
    // is in capitals.
    EXPECT_EQ(tavolix::fpt_rett(temp.path("kunden.dbf")), c.padded);

    // The structure report comes first in each case, padded or not, and gives the real file
    // length, not the declared one.
    std::vector<BoxRequest> boxes{{"Stuktur\rDateilänge: " + std::to_string(c.length) +
                                       "\rBlockgröße: " + std::to_string(c.block) +
                                       "\rNr erster freier Block: " + std::to_string(c.next_free) +
                                       "\r",
                                   0, "", 0}};
    // One operand is widened first so that the product is taken in size_t.
    const size_t declared = size_t(c.next_free) * c.block;
    if (c.padded) {
        boxes.push_back({"Versuche Datei " + memo +
                             " wiederherzustellen!\rLassen Sie den Integritätstest der Datenbank "
                             "(Dienstprogramme) laufen!",
                         4144, "Fehler beim Dateizugriff", 20000});
        // The old bytes stay in front and the gap is filled with spaces: 448 bytes of a declared 8
        // * 64 = 512 get 64 of them.
        EXPECT_EQ(get("kunden.FPT"), before + std::string(declared - c.length, ' '));
    } else {
        // A file of the declared length or longer keeps its bytes; 600 bytes are not cut back to
        // 512.
        EXPECT_EQ(get("kunden.FPT"), before);
    }
    EXPECT_EQ(rec.boxes, boxes);
}

// One file too short by 64 bytes, one exact, one too long, and one that needs 95 * 64 = 6080 bytes
// but has 3360, so 2720 spaces are added.
INSTANTIATE_TEST_SUITE_P(Cases, MemoRepair,
                         ::testing::Values(MemoCase{8, 64, 448, true}, MemoCase{8, 64, 512, false},
                                           MemoCase{8, 64, 600, false},
                                           MemoCase{95, 64, 3360, true}));

TEST_F(IndexAndMemoTest, MemoFileNameFollowsTheTableExtension) {
    // A table ending in frx has its memo in frt, not fpt. The 500 bytes grow to the declared 512.
    put("liste.frt", memo_bytes(8, 64, 500));
    EXPECT_TRUE(tavolix::fpt_rett(temp.path("liste.frx")));
    EXPECT_EQ(get("liste.frt").size(), 512u);
}

TEST_F(IndexAndMemoTest, TheBuiltTemplateHoldsNoMemoAndIsItsDeclaredLength) {
    EXPECT_EQ(built_template(), memo_bytes(8, 64, 512));
}

TEST_F(IndexAndMemoTest, AMissingMemoFileBecomesACopyOfTheTemplate) {
    put("repair.fpt", built_template());
    {
        // The program folder is set to the temporary folder just for this call, so the template
        // put there above is the one that gets copied.
        tavolix_test::ProgramFolder program(temp.path());
        // The result is false although a new memo file is made: the old texts are not brought
        // back.
        EXPECT_FALSE(tavolix::fpt_rett(temp.path("kunden.dbf")));
    }

    EXPECT_EQ(get("kunden.fpt"), built_template());
    EXPECT_FALSE(on_disk("kunden.FPT"));
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_EQ(rec.boxes[0],
              (BoxRequest{"Memodatei " + temp.path("kunden.fpt") +
                              " nicht auffindbar!\rVersuche neue Datei anzulegen\rDer Inhalt alle "
                              "Freitextfelder ist nicht wiederherstellbar!",
                          4144, "Fehler beim Dateizugriff", 20000}));
    // The second box describes the fresh copy. Its 512 bytes equal 8 * 64, so no padding and no
    // third box follow.
    EXPECT_EQ(rec.boxes[1].text,
              "Stuktur\rDateilänge: 512\rBlockgröße: 64\rNr erster freier Block: 8\r");
}

TEST_F(IndexAndMemoTest, AMissingTemplateRaisesFileNotFound) {
    tavolix_test::ProgramFolder program(temp.path());
    rt::TryScope scope;
    try {
        tavolix::fpt_rett(temp.path("kunden.dbf"));
        // Reached only if the call returns normally, which would otherwise let the test pass
        // without an error.
        ADD_FAILURE() << "no error raised";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kErrFileNotFound);
        EXPECT_NE(e.error().message.find(temp.path("repair.fpt")), std::string::npos)
            << e.error().message;
    }
    // The failed copy must not leave an empty or partial memo file behind.
    EXPECT_FALSE(on_disk("kunden.fpt"));
}

}  // namespace
