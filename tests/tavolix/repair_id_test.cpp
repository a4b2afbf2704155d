// remove_dbl_id on small generated tables, and the form REPAIR_ID: its boxes,
// its field list and Escape.
#include "tavolix/repair_id.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/table/table.h"
#include "platform/ui/command_button.h"
#include "tavolix/repair_id_removal.h"
#include "tests/support/table_process.h"
#include "tests/tavolix/layout_checks.h"
#include "tests/tavolix/table_copies.h"

namespace {

using ui::BoxRequest;

// A generated row: key, loesch (where the table has it), deletion mark.
struct Row {
    // Written as a number for an 'N' key, but cut to an int and spelled out for a 'C' key, so keep
    // it whole and within int range.
    double id;
    int loesch = 0;
    bool deleted = false;
};

const BoxRequest kNone{"Keine doppelten ID's vorhanden", 4096, "Kalvio", 60000};

// There is no singular form: 1 gives "1 doppelten ID's entfernt". 0 is also a valid count, when
// duplicates were found but could not be changed.
BoxRequest removed(int n) {
    return {std::to_string(n) + " doppelten ID's entfernt", 4096, "Kalvio", 60000};
}

BoxRequest not_changed() {
    return {
        "1 Datensatz in ctest konnte nicht geändert werden (aktuell im Zugriff)\r"
        "Versuchen Sie es später erneut",
        4144, "KvAdmin", 30000};
}

// Tests build ctest with make(), run remove_dbl_id and compare the returned count, the boxes in
// rec and the rows as text from records().
class RemoveDblId : public tavolix_test::TableCopyTest {
protected:
    void SetUp() override {
        tmp_ = temp.path("tmp");
        std::filesystem::create_directories(tmp_);
        // getenv points into the environment, which the setenv below may change, so the old value
        // is copied into a string first.
        if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
        setenv("TMPDIR", tmp_.c_str(), 1);
    }
    void TearDown() override {
        // The variable belongs to the whole process and so to later tests. One that was not set
        // before is removed again, not left empty.
        if (old_tmpdir_)
            setenv("TMPDIR", old_tmpdir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        TableCopyTest::TearDown();
    }

    // The table ctest.dbf with ID N(10), NAME C(8) and, with soft_delete,
    // loesch N(1); open as ctest in area 1.
    void make(const std::vector<Row>& rows, bool soft_delete = true, char key_type = 'N',
              bool structural = false) {
        std::vector<table::FieldSpec> fields{{"ID", key_type, 10}, {"NAME", 'C', 8}};
        if (soft_delete) fields.push_back({"LOESCH", 'N', 1});
        path_ = temp.path("ctest.dbf");
        // ASSERT macros need a function returning void, so make() hands nothing back and the tests
        // reach the table through t().
        ASSERT_NE(session().create(path_, "ctest", fields, 1), 0);
        table::Table& t = *session().table(1);
        int n = 0;
        for (const Row& r : rows) {
            // The new record becomes the current one; the replace calls and the deletion mark
            // below act on it.
            t.append_blank();
            if (key_type == 'N')
                t.replace("ID", rt::Value(r.id, 0));
            else
                t.replace("ID", rt::Value(std::to_string(int(r.id))));
            t.replace("NAME", rt::Value("R" + std::to_string(++n)));
            if (soft_delete) t.replace("LOESCH", rt::Value(r.loesch));
            if (r.deleted) t.delete_record();
        }
        if (structural) {
            table::IndexRequest tag;
            tag.expression = "ID";
            tag.tag = "ID";
            ASSERT_TRUE(t.index_on(tag));
        }
        session().close(1);
        ASSERT_EQ(session().use({path_, "ctest", 1, true, false}), 1);
    }

    // Looks the table up afresh on each call, so it stays right after a test closes area 1 and
    // opens it again.
    table::Table& t() { return *session().table(1); }

    // Key, loesch and deletion mark of record n.
    std::string record(uint32_t n) {
        // Moves the record pointer and leaves it on n. Key -2 with loesch 1 and a deletion mark
        // reads "-2/1 deleted"; a live 17 without a loesch field reads "17".
        t().go_to(n);
        std::string s = std::to_string(int64_t(t().field("ID").as_number()));
        if (t().find_field("LOESCH"))
            s += "/" + std::to_string(int(t().field("LOESCH").as_number()));
        return s + (t().deleted() ? " deleted" : "");
    }
    std::vector<std::string> records() {
        std::vector<std::string> all;
        for (uint32_t n = 1; n <= t().record_count(); ++n) all.push_back(record(n));
        return all;
    }

    // Looks for ID.idx alone, which fits the field name ID these tests pass, and relies on SetUp
    // having pointed TMPDIR at tmp_.
    bool index_left() const { return std::filesystem::exists(tmp_ + "/ID.idx"); }

    std::string path_;
    std::string tmp_;
    std::optional<std::string> old_tmpdir_;
};

TEST_F(RemoveDblId, WithoutDuplicatesNothingChangesAndNoIndexIsLeft) {
    make({{1}, {2}, {3}});
    // Switched on first and expected to be on afterwards, so a run that changes it has to put it
    // back. The same goes for the current area.
    session().settings().deleted = true;
    EXPECT_EQ(tavolix::remove_dbl_id("ctest", "ID", false), 0);
    EXPECT_EQ(rec.boxes, std::vector<BoxRequest>{kNone});
    EXPECT_EQ(records(), (std::vector<std::string>{"1/0", "2/0", "3/0"}));
    EXPECT_FALSE(index_left());
    EXPECT_TRUE(session().settings().deleted);
    EXPECT_EQ(session().current_area(), 1);
    EXPECT_FALSE(session().alias_used("curcount"));
    EXPECT_FALSE(session().alias_used("curcount0"));
}

TEST_F(RemoveDblId, RenumberModeGivesNumbersAboveTheHighestKey) {
    make({{1}, {2}, {2}, {3}, {3}, {3}});
    const bool safety = session().settings().safety;
    EXPECT_EQ(tavolix::remove_dbl_id("ctest", "ID", false), 3);
    EXPECT_EQ(rec.boxes, std::vector<BoxRequest>{removed(3)});
    std::vector<std::string> keys = records();
    EXPECT_EQ(keys[0], "1/0");
    // Which record of a group keeps its key is left open, so each group is sorted. The groups stay
    // apart, so a 4 among the 3s would fail.
    std::vector<std::string> twos{keys[1], keys[2]}, threes{keys[3], keys[4], keys[5]};
    std::sort(twos.begin(), twos.end());
    std::sort(threes.begin(), threes.end());
    // The duplicate 2 goes first and gets 4; the 3s get 5 and 6; one of each keeps its key.
    EXPECT_EQ(twos, (std::vector<std::string>{"2/0", "4/0"}));
    EXPECT_EQ(threes, (std::vector<std::string>{"3/0", "5/0", "6/0"}));
    EXPECT_TRUE(t().order().empty());
    EXPECT_FALSE(index_left());
    EXPECT_EQ(session().settings().safety, safety);
}

// expected holds lines in the format of record(); changed is both the return value and the number
// in the box.
struct DeleteCase {
    const char* name;
    std::vector<Row> rows;
    bool soft_delete;
    std::vector<std::string> expected;
    int changed;
};

// GoogleTest finds this overload by the parameter's type and prints the case name instead of the
// struct's bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class DeleteMode : public RemoveDblId, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteMode, DuplicatesTurnNegativeAndDeleted) {
    const DeleteCase& c = GetParam();
    make(c.rows, c.soft_delete);
    EXPECT_EQ(tavolix::remove_dbl_id("ctest", "ID", true), c.changed);
    EXPECT_EQ(rec.boxes, std::vector<BoxRequest>{removed(c.changed)});
    std::vector<std::string> got = records(), want = c.expected;
    // The cases fix the resulting rows, not their record numbers, so both sides are sorted. A
    // wrong pick in the MarkedRecord cases still shows, since the row that keeps its key would
    // read "2/1".
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_FALSE(index_left());
}

// The first surplus 17 becomes -17; the next gets -1000017, which is -17 - 1000000, so the two
// stay distinct. For -5 the new keys are -7 and -8. Where the table has loesch it turns 1 as well.
// The last case shows that a record already deleted still counts as a duplicate.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteMode,
    ::testing::Values(
        DeleteCase{"MarkedRecordGoesFirst", {{2, 0}, {2, 1}}, true, {"2/0", "-2/1 deleted"}, 1},
        DeleteCase{"MarkedRecordGoesFirstWhereverItStands",
                   {{2, 1}, {2, 0}},
                   true,
                   {"2/0", "-2/1 deleted"},
                   1},
        DeleteCase{"Positive",
                   {{17}, {17}, {17}},
                   true,
                   {"17/0", "-17/1 deleted", "-1000017/1 deleted"},
                   2},
        DeleteCase{
            "Negative", {{-5}, {-5}, {-5}}, true, {"-5/0", "-7/1 deleted", "-8/1 deleted"}, 2},
        DeleteCase{"WithoutLoesch",
                   {{17}, {17}, {17}, {4}},
                   false,
                   {"17", "-17 deleted", "-1000017 deleted", "4"},
                   2},
        DeleteCase{"DeletedRecordsCount", {{9, 1, true}, {9}}, true, {"9/0", "-9/1 deleted"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoveDblId, ANonNumericKeyGivesTheBoxPerDuplicate) {
    // Three 1s and two 2s make 2 + 1 = 3 surplus records, hence three failure boxes before the
    // closing one with 0.
    make({{1}, {1}, {1}, {2}, {2}}, true, 'C');
    EXPECT_EQ(tavolix::remove_dbl_id("ctest", "ID", true), 0);
    EXPECT_EQ(rec.boxes,
              (std::vector<BoxRequest>{not_changed(), not_changed(), not_changed(), removed(0)}));
    // A change that fails on the key must not leave loesch or the deletion mark set.
    for (uint32_t n = 1; n <= 5; ++n) {
        t().go_to(n);
        EXPECT_FALSE(t().deleted());
        EXPECT_EQ(t().field("LOESCH").as_number(), 0);
    }
    EXPECT_FALSE(index_left());
}

TEST_F(RemoveDblId, ARecordHeldByAnotherProcessIsSkipped) {
    make({{5, 1}, {5}, {6}, {6}});
    // The order matters: the table is closed here, the other process takes record 1, and then this
    // process opens the table again with a different flag than make() used. The block keeps the
    // holder alive until the removal is checked.
    session().close(1);
    {
        // Record 1, marked in loesch, is the one the search takes for key 5.
        test_process::HoldingProcess other(path_, false, 1);
        table::UseRequest use{path_, "ctest", 1, false, false};
        ASSERT_EQ(session().use(use), 1);
        EXPECT_EQ(tavolix::remove_dbl_id("ctest", "ID", false), 1);
        EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{not_changed(), removed(1)}));
        std::vector<std::string> keys = records();
        EXPECT_EQ(keys[0], "5/1");
        EXPECT_EQ(keys[1], "5/0");
        std::vector<std::string> sixes{keys[2], keys[3]};
        std::sort(sixes.begin(), sixes.end());
        // The failed change took 7 from the running maximum.
        EXPECT_EQ(sixes, (std::vector<std::string>{"6/0", "8/0"}));
        session().close(1);
    }
}

TEST_F(RemoveDblId, TheStructuralIndexStillVerifies) {
    // Delete mode gives three records new negative keys, and the tag ID has to follow them. An
    // empty list from verify_indexes means that it did.
    make({{1}, {2}, {2}, {3}, {3}, {3}}, true, 'N', true);
    EXPECT_EQ(tavolix::remove_dbl_id("ctest", "ID", true), 3);
    EXPECT_EQ(t().verify_indexes(), std::vector<std::string>{});
    EXPECT_EQ(t().tags().size(), 1u);
    EXPECT_FALSE(index_left());
}

TEST_F(RemoveDblId, NothingHappensWithoutAliasFieldOrOpenTable) {
    make({{1}, {1}});
    // These three calls end with 0 and no box, unlike a table without duplicates, which also gives
    // 0 but shows kNone.
    EXPECT_EQ(tavolix::remove_dbl_id("", "ID", false), 0);
    EXPECT_EQ(tavolix::remove_dbl_id("ctest", "", false), 0);
    EXPECT_EQ(tavolix::remove_dbl_id("other", "ID", false), 0);
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(records(), (std::vector<std::string>{"1/0", "1/0"}));
}

// The form on the table ctest.
class RepairIdForm : public RemoveDblId {
protected:
    void open() {
        // ctest must already be open through make(). show(0) returns while the form stays up, so
        // the test can go on to drive it.
        form = tavolix::make_repair_id();
        ASSERT_TRUE(form);
        form->show(0);
    }
    void TearDown() override {
        // The form goes before the base class cleans up. The pointer is empty when a test has
        // reset it or never got a form.
        if (form) form->release();
        RemoveDblId::TearDown();
    }
    std::shared_ptr<tavolix::REPAIR_ID> form;
};

TEST_F(RepairIdForm, ListsTheFieldsAndAsksForOne) {
    make({{1}, {1}});
    open();
    EXPECT_EQ(form->caption(), "Doppelte ID's entferne");
    EXPECT_EQ(form->Jcblist2()->list_count(), 3);
    EXPECT_EQ(form->Command2()->caption(), "Ende");
    // No field is chosen yet, so this click ends at the request to choose one, the single box of
    // the whole test.
    form->Command1()->click();
    ASSERT_TRUE(form->Jcblist2()->set_focus());
    // Qt sends activated for a choice by the user, not for an index set in code, so the test emits
    // it for entry 0, the field ID.
    emit static_cast<QComboBox*>(form->Jcblist2()->widget())->activated(0);
    ASSERT_TRUE(form->Jcheckbox1()->set_focus());
    static_cast<QCheckBox*>(form->Jcheckbox1()->widget())->click();
    ASSERT_TRUE(form->Command1()->set_focus());
    EXPECT_EQ(form->get_property("cfeldname").as_text(), "ID");
    EXPECT_EQ(form->get_property("ndelsatz").as_number(), 1);
    EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{
                             {"Wählen Sie zunächst das Indexfeld aus!", 4096, "Tavolix", 60000}}));
}

// Designed maximised, it shows in the normal state; at its design size every
// text shows whole.
TEST_F(RepairIdForm, OpensInTheNormalStateWithEveryTextWhole) {
    make({{1}});
    open();
    QApplication::processEvents();
    EXPECT_EQ(form->number(ui::Prop::WindowState), 0);
    EXPECT_FALSE(form->widget()->isMaximized());
    form->move(0, 0, 520, 300);
    QApplication::processEvents();
    EXPECT_EQ(tavolix_test::cut_texts(*form), std::vector<std::string>{});
}

TEST_F(RepairIdForm, OnlyYesStartsTheRemoval) {
    make({{1}, {1}});
    open();
    // The name comes padded to ten characters, yet the question must show "ID" without the spaces.
    form->set_property("cfeldname", rt::Value("ID        "));
    // 1 selects delete mode, as the rows at the end show: key -1, loesch 1 and a deletion mark.
    form->set_property("ndelsatz", rt::Value(1));
    const BoxRequest ask{
        "Sind Sie sicher, dass das Feld ID\rein Indexfeld mit eindeutigen Werten "
        "ist!\rMit Ja weiter",
        4132, "Tavolix", 60000};
    // Answer 7 stops after the question, 6 lets the removal run. rec keeps the boxes of both
    // clicks, so the second list holds the question twice.
    rec.answers = {7};
    form->Command1()->click();
    EXPECT_EQ(rec.boxes, std::vector<BoxRequest>{ask});
    rec.answers = {6};
    form->Command1()->click();
    EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{ask, ask, removed(1)}));
    std::vector<std::string> keys = records();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"-1/1 deleted", "1/0"}));
}

TEST_F(RepairIdForm, EscapeClosesTheModalFormWithoutARemoval) {
    make({{1}, {1}});
    form = tavolix::make_repair_id();
    ASSERT_TRUE(form);
    // show(1) does not return until the form closes, so the key press has to be queued beforehand;
    // it is delivered once the event loop runs.
    QTimer::singleShot(0, [this] {
        form->Jcblist2()->set_focus();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form->Jcblist2()->widget(), &escape);
    });
    form->show(1);
    EXPECT_TRUE(form->released());
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(records(), (std::vector<std::string>{"1/0", "1/0"}));
    // The form is released already; dropping the pointer keeps TearDown from releasing it again.
    form.reset();
}

}  // namespace
