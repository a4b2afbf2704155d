// showchangedField, setalias, jLocate and sreplace over tables made for each
// test: the edit state read through row buffering, every error row of
// sreplace with its field, box, log and result, and the current table kept.
#include "proclib/record_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/table/table.h"
#include "platform/ui/main_window.h"
#include "proclib/host_objects.h"
#include "tests/proclib/problem_recorder.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;

// PEOPLE is the table worked on, while OTHER stays selected, so a helper that forgets to switch
// back is caught by the current area.
class Records : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        people = session.create(dir.path("people.dbf"), "PEOPLE",
                                {{"NAME", 'C', 10}, {"AGE", 'N', 3}, {"NOTE", 'M'}}, 0);
        ASSERT_GT(people, 0);
        for (const char* name : {"Anna", "Bert", "Cleo"}) {
            auto o = std::make_shared<rt::Object>();
            o->add_property("NAME", Value(name));
            o->add_property("AGE", Value(30));
            ASSERT_TRUE(session.table(people)->insert_from(*o));
        }
        // The pointer starts on the middle record, neither first nor last, which makes a search or
        // an edit that depends on it visible.
        ASSERT_TRUE(session.table(people)->go_to(2));
        other = session.create(dir.path("other.dbf"), "OTHER", {{"CODE", 'C', 4}}, 0);
        ASSERT_GT(other, 0);
        ASSERT_TRUE(session.select(other));
        // The main window is not owned by this fixture, so the flag is set as well as added and is
        // false at the start of each test.
        ui::main_window().add_property("lIsService", false);
        ui::main_window().set_property("lIsService", false);
        // Each dialog gets an answer at once, so no test waits for a user. The responder keeps the
        // requests for the checks.
        responder.answer_with([](const ui::DialogRequest& r) { return ui::neutral_answer(r); });
    }
    // The member session is destroyed after this, so it must no longer be the current one.
    void TearDown() override { table::Session::default_session().make_current(); }

    table::Table& table() { return *session.table(people); }

    test_files::TempDir dir;
    table::Session session;
    int people = 0, other = 0;
    ui::GTestResponder responder;
};

// Changes held in the buffer of the current record of PEOPLE.
struct EditCase {
    const char* name;
    std::vector<std::pair<const char*, Value>> edits;
    bool deleted;
    // The expected answers for the codes 0, 1 and 2: whether any field was changed, and the names
    // of the first and second changed field, empty if there is none.
    Value any, first, second;
    std::string shown;  // the wait text of code -1; empty: none
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangedFields : public Records, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ChangedFields, AnswersForEachCodeAndKeepsTheCurrentTable) {
    const EditCase& c = GetParam();
    // Must come before the edits: buffering holds them back from the table, and these held changes
    // are what showchangedField reports.
    ASSERT_TRUE(table().set_row_buffering(true));
    for (const auto& [field, value] : c.edits) ASSERT_TRUE(table().replace(field, value));
    if (c.deleted) {
        ASSERT_TRUE(table().delete_record());
    }

    EXPECT_EQ(proclib::showchangedField(Value("PEOPLE"), Value(0)), c.any);
    EXPECT_EQ(proclib::showchangedField(Value("PEOPLE"), Value(1)), c.first);
    EXPECT_EQ(proclib::showchangedField(Value("PEOPLE"), Value(2)), c.second);
    // Code -1 returns true in each case, even when nothing was changed; what differs is whether a
    // wait text appears.
    EXPECT_EQ(proclib::showchangedField(Value("PEOPLE"), Value(-1)), Value(true));
    EXPECT_EQ(session.current_area(), other);
    // Counts the waits of all four calls, so a single one also proves that the codes 0, 1 and 2
    // show nothing.
    const auto waits = responder.seen(ui::DialogKind::Wait);
    if (c.shown.empty()) {
        EXPECT_TRUE(waits.empty());
    } else {
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(waits[0].text, c.shown);
        EXPECT_EQ(waits[0].timeout_ms, 0);
        EXPECT_TRUE(waits[0].row && waits[0].column);  // placed in the middle
    }
    // Without an alias the current table is read: OTHER has no edits.
    EXPECT_EQ(proclib::showchangedField(Value(), Value(0)), Value(false));
}

// In "two" NOTE is edited before NAME, yet NAME is expected first: the answer follows the field
// order of the table, not the order of the edits. A deletion mark alone is no changed field and
// gives false.
const EditCase kEditCases[] = {
    {"none", {}, false, Value(false), Value(""), Value(""), ""},
    {"one", {{"AGE", Value(41)}}, false, Value(true), Value("AGE"), Value(""), "AGE"},
    {"two",
     {{"NOTE", Value("neu")}, {"NAME", Value("Berta")}},
     false,
     Value(true),
     Value("NAME"),
     Value("NOTE"),
     "NAME"},
    {"deletion_mark_only", {}, true, Value(false), Value(""), Value(""), ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangedFields, ::testing::ValuesIn(kEditCases),
                         test_cases::by_name);

// The alias is given in lower case and still finds PEOPLE. An unknown one raises a run-time error
// instead of returning false.
TEST_F(Records, SetaliasMakesTheTableCurrent) {
    EXPECT_TRUE(proclib::setalias(Value("people")));
    EXPECT_EQ(session.current_area(), people);
    EXPECT_EQ(rt::error_of([] { proclib::setalias(Value("NOPE")); })->number,
              rt::kErrAliasNotFound);
}

TEST_F(Records, JLocateFindsFromTheTopAndKeepsTheCurrentTable) {
    // The condition can be a text, a callable or a parsed expression; this test passes each form
    // once.
    EXPECT_TRUE(proclib::jLocate(Value("PEOPLE"), Value("NAME = 'Cleo'")));
    EXPECT_EQ(table().recno(), 3u);
    EXPECT_EQ(session.current_area(), other);

    // The pointer stands on record 3 from the search before, so finding record 1 needs a start
    // from the top. NAME is ten characters wide, hence the six blanks after "Anna".
    EXPECT_TRUE(proclib::jLocate(Value("PEOPLE"),
                                 [&] { return table().field("NAME").as_text() == "Anna      "; }));
    EXPECT_EQ(table().recno(), 1u);

    // Each record has AGE 30, so nothing matches and the table is left at its end, not on the old
    // record.
    auto older = expr::Expression::parse("AGE > 30");
    ASSERT_TRUE(older);
    EXPECT_FALSE(proclib::jLocate(Value("PEOPLE"), *older));
    EXPECT_TRUE(table().eof());
    EXPECT_EQ(session.current_area(), other);

    // The error must not leave another table current either.
    EXPECT_EQ(rt::error_of([] { proclib::jLocate(Value("NOPE"), Value(".T.")); })->number,
              rt::kErrAliasNotFound);
    EXPECT_EQ(session.current_area(), other);
}

struct ReplaceCase {
    const char* name;
    const char* alias;
    const char* field;
    Value value;
    bool result;
    const char* field_read;  // the field read afterwards, with its value
    Value after;
    // Text and type of the expected message box; empty when none is shown.
    std::optional<std::pair<std::string, int>> box;
    // Text of the expected log line, independent of the silent flag.
    std::optional<std::string> log;
};

struct SilentCase {
    ReplaceCase replace;
    bool silent;
};

void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.replace.name << (c.silent ? "_silent" : "");
}

class Sreplace : public Records, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(Sreplace, TurnsEachErrorIntoItsResult) {
    const ReplaceCase& c = GetParam().replace;
    // Its destructor removes every host object, including the configuration installed below, so
    // this test needs no clean-up of its own.
    proclib_test::ProblemRecorder log;
    auto config = std::make_shared<proclib::HostObject>("oappcnf");
    config->add_property("cappnamelong", Value("Tavolix Praxis"));
    proclib::host::install(proclib::host::kAppConfig, config);

    EXPECT_EQ(proclib::sreplace(Value(c.alias), Value(c.field), c.value, Value(GetParam().silent)),
              c.result);
    // Reads the field after the call, which also shows that the failures on a missing alias or
    // field left AGE at 30.
    EXPECT_EQ(table().field(c.field_read), c.after);
    const auto boxes = responder.seen(ui::DialogKind::Box);
    // Silent suppresses the box only; the log line checked below is still expected.
    if (c.box && !GetParam().silent) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.box->first);
        EXPECT_EQ(boxes[0].type, c.box->second);
        EXPECT_EQ(boxes[0].title, "Tavolix Praxis");
        EXPECT_EQ(boxes[0].timeout_ms, 20000);
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    std::vector<proclib_test::ProblemRecorder::Problem> expected_log;
    if (c.log) expected_log.emplace_back(*c.log, "SREPLACE");
    EXPECT_EQ(log.problems, expected_log);
    EXPECT_EQ(session.current_area(), other);
}

// AGE holds three digits, so 12345 overflows: the call gives false and the field reads 0
// afterwards. An empty value for NAME is the one error row that ends in true: the field is
// blanked, a box tells so and nothing is logged. Messages repeat the alias as it was passed, hence
// "people.SIZE" in lower case.
const ReplaceCase kReplaceCases[] = {
    {"done", "PEOPLE", "AGE", Value(42), true, "AGE", Value(42.0), std::nullopt, std::nullopt},
    {"overflow", "PEOPLE", "AGE", Value(12345), false, "AGE", Value(0.0),
     std::pair<std::string, int>{
         "num. Überlauf bei Ersetzen Feld PEOPLE.AGE!\rBitte letzte Eingabe überprüfen!", 4112},
     "num. Überlauf 12345 PEOPLE.AGE"},
    {"alias_not_open", "NOPE", "AGE", Value(1), false, "AGE", Value(30.0),
     std::pair<std::string, int>{"Tabelle NOPE nicht geladen!", 4144}, "TabelleNOPE nicht geladen"},
    {"no_such_field", "people", "SIZE", Value(1), false, "AGE", Value(30.0),
     std::pair<std::string, int>{"Feld people.SIZE nicht vorhanden!", 4144},
     "Feld people.SIZE nicht vorhanden!"},
    {"null_refused", "PEOPLE", "NAME", Value(), true, "NAME", Value("          "),
     std::pair<std::string, int>{"Feld PEOPLE.NAME geleert!", 4144}, std::nullopt},
};

// Doubles each row, first with boxes and then silent, so the five rows give ten tests.
std::vector<SilentCase> silent_and_not() {
    std::vector<SilentCase> cases;
    for (const ReplaceCase& c : kReplaceCases) {
        cases.push_back({c, false});
        cases.push_back({c, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, Sreplace, ::testing::ValuesIn(silent_and_not()),
                         [](const auto& info) {
                             // The suffix keeps the two runs of a row apart; the test framework
                             // needs unique names.
                             return std::string(info.param.replace.name) +
                                    (info.param.silent ? "_silent" : "");
                         });

TEST_F(Records, SreplacePassesAnyOtherErrorOnAndTitlesOnlyWithAText) {
    // A text for a numeric field is a type mismatch, which sreplace does not turn into a result.
    // The caller gets the error and no box appears.
    EXPECT_EQ(rt::error_of([] {
                  proclib::sreplace(Value("PEOPLE"), Value("AGE"), Value("kein Alter"));
              })->number,
              rt::kErrDataTypeMismatch);
    EXPECT_TRUE(responder.seen(ui::DialogKind::Box).empty());

    auto config = std::make_shared<proclib::HostObject>("oappcnf");
    // A number in place of the program name must not reach the title, which then stays empty.
    config->add_property("cappnamelong", Value(7));
    proclib::host::install(proclib::host::kAppConfig, config);
    EXPECT_FALSE(proclib::sreplace(Value("NOPE"), Value("AGE"), Value(1)));
    const auto boxes = responder.seen(ui::DialogKind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "");
    // No ProblemRecorder is used here, so the configuration object is removed by hand.
    proclib::host::remove_all();
}

}  // namespace
