// The open step on copies of the shared tables, one per error class: the boxes
// in their order, the repair that ran and the result.
#include "tavolix/dbf_load.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "tavolix/open_errors.h"
#include "tests/support/case_printing.h"
#include "tests/support/table_process.h"
#include "tests/tavolix/table_copies.h"

namespace {

using tavolix::OpenErrorClass;
using ui::BoxRequest;

constexpr const char* kAccess = "Fehler beim Dateizugriff";

// A box as expected: its whole text, or (starts_with) its first line.
struct Box {
    // The defaults below are those of the step's error boxes, so most expectations give the text
    // alone; a box that differs names its members in this order.
    std::string text;
    int type = 4144;
    std::string title = kAccess;
    int timeout_ms = 20000;
    bool starts_with = false;
};

// The structure box lists figures read from the damaged file, so just its first line is compared.
// It also differs from the error boxes in type, title and timeout, which are all zero or empty.
Box structure_box() {
    return Box{"Stuktur\r", 0, "", 0, true};
}

class DbfLoad : public tavolix_test::TableCopyTest {
protected:
    // Compares the recorded boxes with the expected ones in order and then empties the recorder,
    // so that a test calling the open step several times checks each call's boxes on their own.
    void expect_boxes(const std::vector<Box>& expected) {
        // The counts must agree before the loop indexes both lists. A mismatch leaves this helper
        // at once, with the texts of the recorded boxes in the message.
        ASSERT_EQ(rec.boxes.size(), expected.size()) << boxes_shown();
        for (size_t i = 0; i < expected.size(); ++i) {
            const Box& e = expected[i];
            const BoxRequest& got = rec.boxes[i];
            if (e.starts_with)
                EXPECT_EQ(got.text.substr(0, e.text.size()), e.text) << "box " << i;
            else
                EXPECT_EQ(got.text, e.text) << "box " << i;
            EXPECT_EQ(got.type, e.type) << "box " << i;
            EXPECT_EQ(got.title, e.title) << "box " << i;
            EXPECT_EQ(got.timeout_ms, e.timeout_ms) << "box " << i;
        }
        rec.boxes.clear();
    }
    std::string boxes_shown() const {
        std::string all;
        for (const BoxRequest& b : rec.boxes) all += "[" + b.text + "] ";
        return all;
    }
    // The open step opens its table under the alias ctest; area 0 means that no work area holds
    // that alias.
    bool ctest_open() { return session().area_of("ctest") != 0; }
    static Box loaded(const std::string& path) { return {"Datei <" + path + "> geladen!", 4096}; }
};

TEST_F(DbfLoad, AnEmptyPathGivesZeroWithoutABox) {
    EXPECT_EQ(tavolix::DBF_load(""), 0);
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_FALSE(ctest_open());
}

// Area 1 is taken by another table, so ctest lands in area 2 while area 1 stays the current one.
TEST_F(DbfLoad, ASoundTableOpensInTheLowestFreeAreaAndTheCurrentAreaStays) {
    const std::string other = copy_table("orders.dbf");
    const std::string path = copy_table("customers.dbf");
    session().use({other, "other", 1, true, false});
    EXPECT_EQ(tavolix::DBF_load(path), 0);
    expect_boxes({loaded(path)});
    EXPECT_EQ(session().area_of("ctest"), 2);
    EXPECT_EQ(session().current_area(), 1);
    EXPECT_EQ(session().table(2)->record_count(), 30u);
    EXPECT_TRUE(session().table(2)->exclusive());

    // Again: into the area that holds ctest, closing the table there.
    session().close(1);
    // Area 1 is free by now, yet the table goes back to area 2: an area that already holds ctest
    // comes before the lowest free one.
    EXPECT_EQ(tavolix::DBF_load(path), 0);
    EXPECT_EQ(session().area_of("ctest"), 2);
    EXPECT_EQ(session().table(1), nullptr);
}

// One damaged table per class, the boxes it gives and the result.
struct ClassCase {
    const char* name;
    const char* fixture;
    // Changes the copied files before the open step runs; left empty where the fixture is damaged
    // as it stands.
    std::function<void(tavolix_test::TableCopyTest&, const std::string& path)> damage;
    // Built from the path at run time, because the boxes name the copy's full path, which is not
    // known when the cases are listed.
    std::function<std::vector<Box>(const std::string& path)> boxes;
    int result;
};

[[maybe_unused]] void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

class DbfLoadClasses : public DbfLoad, public ::testing::WithParamInterface<ClassCase> {
public:
    // Gives the damage functions, which stand outside the class, a public way to write into the
    // test's folder.
    void put_file(const std::string& name, const std::string& bytes) { put(name, bytes); }
};

TEST_P(DbfLoadClasses, ShowTheClassBoxRepairAndGiveTheResult) {
    const ClassCase& c = GetParam();
    const std::string path = copy_table(c.fixture);
    // An empty std::function throws when called, so cases without damage of their own are skipped
    // here.
    if (c.damage) c.damage(*this, path);
    EXPECT_EQ(tavolix::DBF_load(path), c.result);
    expect_boxes(c.boxes(path));
    // Result 0 goes with an open ctest, and each negative result with no ctest left behind.
    EXPECT_EQ(ctest_open(), c.result == 0);
}

// Zeroes the first four bytes and keeps the length, so the memo file is wrong in its content but
// not too short.
std::string memo_with_next_free_zero() {
    std::string memo = tavolix_test::fixture_bytes("customers.fpt");
    memo.replace(0, 4, std::string(4, '\0'));
    return memo;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DbfLoadClasses,
    ::testing::Values(
        ClassCase{"MissingStructuralIndex",
                  "orders_cdx_missing.dbf",
                  {},
                  [](const std::string& p) {
                      // The index repair ends in an open table, but its box stands alone: no
                      // "geladen" box follows, unlike a first open that succeeds.
                      return std::vector<Box>{{"Indexproblem Datei " + p + " löschen! DBL"}};
                  },
                  0},
        ClassCase{"MemoFileLongEnoughButDamaged", "customers.dbf",
                  [](tavolix_test::TableCopyTest& t, const std::string&) {
                      // The cast holds because the test passes itself as the fixture, and each
                      // case of this suite runs as a DbfLoadClasses.
                      static_cast<DbfLoadClasses&>(t).put_file("customers.fpt",
                                                               memo_with_next_free_zero());
                  },
                  [](const std::string& p) {
                      // A memo file that exists but is damaged is not replaced by the template:
                      // the step shows the structure, gives up and returns -2.
                      return std::vector<Box>{{"Datei (FTP) " + p + " beschädigt! DBL"},
                                              structure_box(),
                                              {"Kann Datei (FTP) <" + p + "> nicht reparieren!"}};
                  },
                  -2},
        ClassCase{"CountDisagreesWithLength",
                  "customers_count_high.dbf",
                  {},
                  [](const std::string& p) {
                      // The one table damage in this list that is repaired: the third box
                      // announces the attempt, and result 0 says that the table opened after it.
                      return std::vector<Box>{{"Datei " + p + " beschädigt! DBL"},
                                              structure_box(),
                                              {"Versuche Datei " + p + " wiederherzustellen!"}};
                  },
                  0},
        ClassCase{"NotATable",
                  "not_a_table.dbf",
                  {},
                  [](const std::string& p) {
                      return std::vector<Box>{{"Datei " + p + " beschädigt! DBL"},
                                              structure_box(),
                                              {"Kann Datei <" + p + "> nicht reparieren!"}};
                  },
                  -1},
        ClassCase{"EmptyFile",
                  "empty.dbf",
                  {},
                  [](const std::string& p) {
                      // An empty file runs the same way as one that is no table: the structure box
                      // still comes, then the refusal and -1.
                      return std::vector<Box>{{"Datei " + p + " beschädigt! DBL"},
                                              structure_box(),
                                              {"Kann Datei <" + p + "> nicht reparieren!"}};
                  },
                  -1},
        ClassCase{"MissingFile",
                  "gone.dbf",
                  {},
                  [](const std::string& p) {
                      // A missing file falls into the class for other errors, with one box and
                      // neither a structure box nor a repair.
                      return std::vector<Box>{{"Datei " + p + " anderes Problem! DBL"}};
                  },
                  -1}),
    test_cases::by_name);

// The box of this path is held by the MissingStructuralIndex case; this test looks at what the
// repair left in the file and in the open table.
TEST_F(DbfLoad, TheIndexReleaseClearsTheFlagAndTheSecondOpenShowsNoSuccessBox) {
    const std::string path = copy_table("orders_cdx_missing.dbf");
    ASSERT_EQ(tavolix::DBF_load(path), 0);
    // Bit 0 of header byte 28 marks a table with a structural index. Left set, the next open would
    // ask for the missing .cdx again.
    EXPECT_EQ(get("orders_cdx_missing.dbf")[28] & 1, 0);
    EXPECT_EQ(session().table(session().area_of("ctest"))->record_count(), 40u);
}

TEST_F(DbfLoad, AMissingMemoFileGetsTheTemplateAndOpensOnTheSecondCall) {
    // Puts the empty memo template where the repair looks for it; the new memo file is made from
    // it.
    use_template_here();
    const std::string path = copy_table("customers_memo_missing.dbf");
    const std::string memo = temp.path("customers_memo_missing.fpt");
    // The repairing call still gives -2 and leaves the table closed, although the new memo file is
    // in place; the caller has to call again.
    EXPECT_EQ(tavolix::DBF_load(path), -2);
    // The structure box is compared whole here, since the figures of a fresh memo file are known:
    // 512 bytes in blocks of 64 make the first free block 512 / 64 = 8.
    expect_boxes(
        {{"Datei (FTP) " + path + " beschädigt! DBL"},
         {"Memodatei " + memo +
          " nicht auffindbar!\rVersuche neue Datei anzulegen\rDer Inhalt alle "
          "Freitextfelder ist nicht wiederherstellbar!"},
         {"Stuktur\rDateilänge: 512\rBlockgröße: 64\rNr erster freier Block: 8\r", 0, "", 0},
         {"Kann Datei (FTP) <" + path + "> nicht reparieren!"}});
    EXPECT_FALSE(ctest_open());

    EXPECT_EQ(tavolix::DBF_load(path), 0);
    expect_boxes({loaded(path)});
}

// Each call makes at most one repair. The first releases the index, fails on the missing memo file
// and gives -1; the second creates the memo file and gives -2; the third finds nothing to repair
// and gives 0.
TEST_F(DbfLoad, TwoRepairsIndexFirstThenTheMemoFileOnTheNextCall) {
    use_template_here();
    const std::string path = copy_table("orders_cdx_missing.dbf");
    ASSERT_TRUE(files::remove(temp.path("orders_cdx_missing.fpt")));

    EXPECT_EQ(tavolix::DBF_load(path), -1);
    expect_boxes({{"Indexproblem Datei " + path + " löschen! DBL"},
                  {"Kann Datei <" + path + "> weiter nicht laden!"}});
    EXPECT_FALSE(ctest_open());

    EXPECT_EQ(tavolix::DBF_load(path), -2);
    expect_boxes({{"Datei (FTP) " + path + " beschädigt! DBL"},
                  {"Memodatei " + temp.path("orders_cdx_missing.fpt") +
                   " nicht auffindbar!\rVersuche neue Datei anzulegen\rDer Inhalt alle "
                   "Freitextfelder ist nicht wiederherstellbar!"},
                  structure_box(),
                  {"Kann Datei (FTP) <" + path + "> nicht reparieren!"}});

    EXPECT_EQ(tavolix::DBF_load(path), 0);
    expect_boxes({loaded(path)});
}

// A lock held elsewhere says nothing about damage, so the step must leave the files alone: the
// table's bytes stay the same and the index file, which the index repair would delete, is still
// there.
TEST_F(DbfLoad, ATableHeldExclusivelyByAnotherProcessIsLockedAndNotRepaired) {
    const std::string path = copy_table("orders.dbf");
    const std::string before = get("orders.dbf");
    // Holds the table until the end of the test; its destructor ends the other process and checks
    // its exit status.
    test_process::HoldingProcess other(path, true);
    EXPECT_EQ(tavolix::DBF_load(path), -1);
    expect_boxes({{"Kann Datei <" + path +
                   "> nicht sperren!\r(Auf anderem Rechner im Netz geöffnet)\r"
                   "Versuchen Sie es später noch einmal."}});
    EXPECT_FALSE(ctest_open());
    EXPECT_EQ(get("orders.dbf"), before);
    EXPECT_TRUE(on_disk("orders.cdx"));
}

// The same program holding the table in area 3 gives the in-use box instead of the locked one,
// with the same result -1. The table in area 3 must stay open.
TEST_F(DbfLoad, ATableOpenElsewhereInThisProgramIsInUse) {
    const std::string path = copy_table("customers.dbf");
    session().use({path, "other", 3, true, false});
    EXPECT_EQ(tavolix::DBF_load(path), -1);
    expect_boxes({{"Kann Datei " + path +
                   " nicht öffnen! DBL\r(Bereits exclusiv oder auf anderem Rechner geöffnet)\r"
                   "Versuchen Sie es später noch einmal."}});
    EXPECT_FALSE(ctest_open());
    EXPECT_NE(session().table(3), nullptr);
}

TEST_F(DbfLoad, ADamagedIndexFileIsReleasedAndTheTableOpens) {
    const std::string path = copy_table("orders_cdx_garbage.dbf");
    {
        // First checks the premise: opening this copy must raise error 114, one of the numbers of
        // the index class. If the open succeeds, number stays 0 and the test stops here with the
        // message below.
        rt::TryScope scope;
        int number = 0;
        try {
            session().use({path, "probe", 0, true, false});
        } catch (const rt::RuntimeError& e) {
            number = e.number();
        }
        // Closes whatever the probe left open; a table still held under another alias would send
        // the open step into the in-use class instead of the index class.
        session().close_all_tables();
        ASSERT_EQ(number, 114) << "the engine opens a table whose index file is garbage";
    }
    EXPECT_EQ(tavolix::DBF_load(path), 0);
    expect_boxes({{"Indexproblem Datei " + path + " löschen! DBL"}});
    // Releasing the index means both steps together: the .cdx file is deleted and the flag in the
    // table's header cleared, so that the two agree.
    EXPECT_FALSE(on_disk("orders_cdx_garbage.cdx"));
    EXPECT_EQ(get("orders_cdx_garbage.dbf")[28] & 1, 0);
}

struct NumberCase {
    int number;
    OpenErrorClass c;
};

[[maybe_unused]] void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.number;
}

class OpenErrorClasses : public ::testing::TestWithParam<NumberCase> {};

// The class decides which box and which repair follow, so a number moved to another class changes
// what happens to the user's files.
TEST_P(OpenErrorClasses, EachNumberHasItsClass) {
    EXPECT_EQ(tavolix::classify_open_error(GetParam().number), GetParam().c);
}

// Several numbers share a class, seven of them the index class. 1, 111 and 0 stand for the numbers
// without a class of their own, which fall to Other.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OpenErrorClasses,
    ::testing::Values(
        NumberCase{56, OpenErrorClass::DiskFull}, NumberCase{108, OpenErrorClass::Locked},
        NumberCase{1705, OpenErrorClass::Locked}, NumberCase{3, OpenErrorClass::InUse},
        NumberCase{1683, OpenErrorClass::Index}, NumberCase{19, OpenErrorClass::Index},
        NumberCase{20, OpenErrorClass::Index}, NumberCase{26, OpenErrorClass::Index},
        NumberCase{114, OpenErrorClass::Index}, NumberCase{1707, OpenErrorClass::Index},
        NumberCase{1141, OpenErrorClass::Index}, NumberCase{15, OpenErrorClass::Table},
        NumberCase{2091, OpenErrorClass::Table}, NumberCase{41, OpenErrorClass::Memo},
        NumberCase{1, OpenErrorClass::Other}, NumberCase{111, OpenErrorClass::Other},
        NumberCase{0, OpenErrorClass::Other}));

// Calls the box directly, as no disk is filled for the test. The type is written out just to reach
// the title behind it; the timeout stays at the default 20000.
TEST_F(DbfLoad, TheDiskFullBoxHasItsOwnTitle) {
    tavolix::show_open_error_box(OpenErrorClass::DiskFull, "x.dbf");
    expect_boxes(
        {{"Nicht mehr ausreichend Speicherplatz auf Festplatte!\r"
          "Überprüfen Sie den Speicherplatz auf lokalem u. entl. Netzlaufwerk!\r"
          "Löschen Sie nicht mehr benötigte Daten!",
          4144, "Zu wenig Festplatten-Speicherplatz"}});
}

}  // namespace
