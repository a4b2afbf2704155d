// NewID on generated tables with a structural index and a counter table
// ID_DB made here: the kinds' edge cases, the state put back, the failures
// with their log lines, boxes and the orderly end, and two processes taking
// keys from one counter; sqlNewId over a fake data service on a real
// counter table, and jNEXT_id.
#include "proclib/record_ids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/byte_string.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/setting_override.h"
#include "platform/runtime/settings.h"
#include "platform/table/table.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/main_window.h"
#include "platform/ui/toolkit.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/id_keys.h"
#include "tests/proclib/box_recorder.h"
#include "tests/proclib/date_cases.h"
#include "tests/proclib/problem_recorder.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/index_requests.h"
#include "tests/support/table_process.h"

namespace {

using rt::Value;
using test_tables::tag_on;

using Dialogs = proclib_test::BoxRecorder;

// The fields of a counter table and of the cursor CurId_Db.
std::vector<table::FieldSpec> counter_fields(bool with_time = true) {
    std::vector<table::FieldSpec> fields{
        {"TBL_ALIAS", 'C', 40}, {"ID_INT", 'N', 12}, {"ID_CHR", 'C', 20}};
    // Left out on request, to test a counter table that has no name list.
    if (with_time) fields.push_back({"ID_TIME", 'M', 4});
    return fields;
}

// Builds a record for insert_from, which takes the values by property name, so the order of the
// pairs does not matter.
std::shared_ptr<rt::Object> row(std::initializer_list<std::pair<const char*, Value>> fields) {
    auto o = std::make_shared<rt::Object>();
    for (const auto& [name, value] : fields) o->add_property(name, value);
    return o;
}

// The members are public because the arrange functions of the Failures cases get the fixture by
// reference and call its helpers from outside the class.
class RecordIds : public ::testing::Test {
public:
    void SetUp() override {
        // A widget needs the application object, so the toolkit comes before the line edit.
        ui::ensure_toolkit();
        keys = std::make_unique<QLineEdit>();
        work.make_current();
        // Replaces the end of the application by a note of the first argument, so a test can check
        // that NewID asked for the end without the process stopping.
        rt::procedures().add("quitapp", [this](rt::Arguments& args) {
            quits.push_back(args.passed(0) ? args[0] : Value());
            return Value(true);
        });
        auto config = std::make_shared<proclib::HostObject>("oconfig");
        // This name is the prefix "PC7" in the logged lines of the failures.
        config->add_property("ccomp_name", Value("PC7"));
        proclib::host::install(proclib::host::kConfig, config);
        auto data = std::make_shared<proclib::HostObject>("odata");
        // Loads a table for NewID: argument 0 is the alias and file name, argument 5 the number of
        // the session to open it in. An unknown session or a file not made by the test gives
        // false, which is how the failure of loading the counter table is brought about.
        data->define("dbf_load", [this](const std::vector<Value>& a) {
            loads.push_back(a.at(0).as_text());
            table::Session* s = table::Session::numbered(int(a.at(5).as_number()));
            if (!s || !std::filesystem::exists(dir.path(a.at(0).as_text() + ".dbf")))
                return Value(false);
            return Value(open_shared(*s, a.at(0).as_text()) > 0);
        });
        proclib::host::install(proclib::host::kData, data);
    }
    void TearDown() override {
        ui::process_events();  // keys no pause took
        rt::procedures().remove("quitapp");
        proclib::host::remove_all();
        // The work session is destroyed with the fixture after this, so it must not stay current.
        table::Session::default_session().make_current();
    }

    // Shared use lets a second process open the same file at the same time. The result is the
    // area, above 0 on success.
    int open_shared(table::Session& s, const std::string& alias, bool read_only = false) {
        table::UseRequest open{.path = dir.path(alias + ".dbf"),
                               .alias = alias,
                               .area = 0,
                               .exclusive = false,
                               .read_only = read_only};
        return s.use(open);
    }

    // PEOPLE with the identifier field ID (and NAME), tagged on both, keys in
    // record order; made, closed and opened shared in the work session.
    void make_people(char type, uint8_t width, const std::vector<Value>& keys,
                     const std::vector<uint32_t>& deleted = {}) {
        const int area = work.create(dir.path("PEOPLE.dbf"), "PEOPLE",
                                     {{"ID", type, width}, {"NAME", 'C', 8}}, 0);
        ASSERT_GT(area, 0);
        table::Table& t = *work.table(area);
        int n = 0;
        // The names P1, P2 and so on follow the record order, so a range over NAME can pick
        // records by position.
        for (const Value& k : keys)
            ASSERT_TRUE(
                t.insert_from(*row({{"ID", k}, {"NAME", Value("P" + std::to_string(++n))}})));
        // Marks the records only; they remain in the table, and their keys count as used.
        for (uint32_t d : deleted) ASSERT_TRUE(t.go_to(d) && t.delete_record());
        ASSERT_TRUE(t.index_on(tag_on("ID", "ID")));
        ASSERT_TRUE(t.index_on(tag_on("NAME", "NAME")));
        ASSERT_TRUE(work.close(area));
        ASSERT_GT(open_shared(work, "PEOPLE"), 0);
    }

    // ID_DB with its tag, closed; opened by the data object when asked.
    void make_id_db(bool with_time = true) {
        const int area = work.create(dir.path("ID_DB.dbf"), "ID_DB", counter_fields(with_time), 0);
        ASSERT_GT(area, 0);
        ASSERT_TRUE(work.table(area)->index_on(tag_on("TBL_ALIAS", "TBL_ALIAS")));
        // Closed again, so unless a test opens it first, NewID has to ask the data object to load
        // it.
        ASSERT_TRUE(work.close(area));
    }

    table::Table& people() { return *work.table(work.area_of("PEOPLE")); }
    // Null as long as ID_DB is not open in the work session.
    table::Table* ids() {
        return work.area_of("ID_DB") ? work.table(work.area_of("ID_DB")) : nullptr;
    }

    struct Counter {
        double id_int = 0;
        std::string id_chr;  // its bytes
        std::string id_time;
    };
    // The counter row of a key in ID_DB as NewID left it open.
    std::optional<Counter> counter(const std::string& key) {
        table::Table* t = ids();
        if (!t) return std::nullopt;
        // Switched off for the time of the search so that a deletion mark cannot hide the row; the
        // old setting returns when the function ends.
        rt::SettingOverride deleted(rt::settings(), &rt::Settings::deleted, false);
        if (!t->locate([&] {
                // The field is 40 wide, so the key is padded to compare whole values: "PEOPLE.ID"
                // has nine characters and gets 31 blanks. A key must not be longer than 40.
                return std::optional<bool>(t->field("TBL_ALIAS").as_text() ==
                                           key + std::string(40 - key.size(), ' '));
            }))
            return std::nullopt;
        // Taken as bytes, since keys of kind 3 may hold zero and control bytes.
        Counter c{t->field("ID_INT").as_number(), *rt::bytes_of(t->field("ID_CHR")), ""};
        if (t->find_field("ID_TIME")) c.id_time = t->field("ID_TIME").as_text();
        return c;
    }

    Value take(const Value& kind = {}, const Value& lindent = {}, const Value& strlen = {},
               const Value& minimum = {}) {
        return proclib::NewID(Value("PEOPLE"), Value("ID"), kind, lindent, strlen, minimum);
    }

    // Key presses waiting, so that every pause ends at once.
    void press_keys(int n) {
        // The events are only queued here and are delivered when a pause runs the event loop. The
        // queue owns them, and TearDown takes out those left over.
        for (int i = 0; i < n; ++i)
            QCoreApplication::postEvent(
                keys.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    }

    test_files::TempDir dir;
    // Declared after dir, so the session is destroyed before the directory with its files.
    table::Session work;
    std::unique_ptr<QLineEdit> keys;
    std::vector<Value> quits;
    std::vector<std::string> loads;
};

// The bytes of a key NewID gave as text, or the number's text.
std::string shown(const Value& v) {
    // The quotes around text keep the key "8" of a character field apart from the number 8, so the
    // expected lists check the kind as well as the value.
    if (v.kind() == rt::Kind::Logical) return v.as_logical() ? ".T." : ".F.";
    if (v.kind() == rt::Kind::Text) return "\"" + *rt::bytes_of(v) + "\"";
    return std::to_string(int64_t(v.as_number()));
}

struct EdgeCase {
    const char* name;
    char type;
    uint8_t width;
    std::vector<Value> keys;
    std::vector<uint32_t> deleted;
    Value kind, lindent, minimum;
    // The number of entries is also the number of calls the test makes.
    std::vector<std::string> given;  // as shown(), one a call
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the quotes that shown() puts around text.
std::vector<std::string> texts(std::initializer_list<std::string> bytes) {
    std::vector<std::string> out;
    for (const std::string& b : bytes) out.push_back("\"" + b + "\"");
    return out;
}

// Kind 3 of length 1: the bytes 1 to 60 but the comma and the blanks.
std::vector<std::string> single_bytes() {
    // Sixty bytes less the five left out give 55 keys, so the case walks through all those gaps in
    // turn.
    std::vector<std::string> out;
    for (int b = 1; b <= 60; ++b)
        if (b != 9 && b != 10 && b != 13 && b != 32 && b != 44)
            out.push_back("\"" + std::string(1, char(b)) + "\"");
    return out;
}

// Kind 7 counts with eleven digits, the blank for 0 and then "0" to "9" for 1 to 10. The first ten
// keys are therefore one digit behind two blanks. The next value, 11, is digit 1 followed by digit
// 0, written as "0" and a blank: " 0 ".
std::vector<std::string> kind7_length3() {
    std::vector<std::string> out;
    for (char d = '0'; d <= '9'; ++d) out.push_back("\"  " + std::string(1, d) + "\"");
    out.push_back("\" 0 \"");
    return out;
}

// A missing minimum starts at 2, an explicit 0 at 1. The seed is the highest key, not that of the
// last record: 7, 40, 9 gives 41. In a character field "7" sorts after "12", so 8 follows. With
// lindent true the first gap is filled: 2, 3, 5 gives 4. Record 3 of the deleted case holds key 4,
// which stays used, so 5 comes next. In the wrap case "9" is the largest one-digit key, the count
// restarts at "0", finds it used and gives "1".
const EdgeCase kEdgeCases[] = {
    {"EmptyTableGivesTwo", 'N', 10, {}, {}, {}, {}, {}, {"2", "3"}},
    {"TheMinimum", 'N', 10, {}, {}, {}, {}, Value(1000), {"1000", "1001"}},
    {"FillsTheFirstGap", 'N', 10, {Value(2), Value(3), Value(5)}, {}, {}, Value(true), {}, {"4"}},
    {"MinimumZeroGivesOne", 'N', 10, {}, {}, {}, {}, Value(0), {"1", "2"}},
    {"SeedIsTheLastKey", 'N', 10, {Value(7), Value(40), Value(9)}, {}, {}, {}, {}, {"41"}},
    {"CharacterField", 'C', 10, {Value("7"), Value("12")}, {}, {}, {}, {}, texts({"8", "9"})},
    {"Kind7Length3", 'C', 3, {}, {}, Value(7), {}, {}, kind7_length3()},
    {"Kind3SkipsCommaAndBlanks", 'C', 1, {}, {}, Value(3), {}, {}, single_bytes()},
    {"Kind3KeepsZeroBytes",
     'C',
     2,
     {},
     {},
     Value(3),
     {},
     {},
     texts({std::string("\0\x01", 2), std::string("\0\x02", 2)})},
    {"Kind3MinimumText", 'C', 2, {}, {}, Value(3), {}, Value("AB"), texts({"AB", "AC"})},
    {"Kind7WrapsToTheFirstFree",
     'C',
     1,
     {Value("0"), Value("9")},
     {},
     Value(7),
     {},
     {},
     texts({"1", "2"})},
    {"Kind4StartsAfterItsBlank", 'C', 2, {}, {}, Value(4), {}, {}, texts({" !", " #"})},
    {"DeletedKeyStaysUsed",
     'N',
     10,
     {Value(2), Value(3), Value(4)},
     {3},
     {},
     Value(true),
     {},
     {"5"}},
    {"KindEightGivesFalse", 'N', 10, {}, {}, Value(8), {}, {}, {".F."}},
};

class EdgeCases : public RecordIds, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeCases, GiveTheKeysInTurn) {
    const EdgeCase& c = GetParam();
    make_people(c.type, c.width, c.keys, c.deleted);
    make_id_db();
    proclib_test::ProblemRecorder problems;
    Dialogs dialogs;
    rt::settings().deleted = true;  // NewID must see deleted records all the same
    std::vector<std::string> given;
    // The keys given are not stored in PEOPLE, so a second call can differ only because the
    // counter row remembers the first.
    for (size_t i = 0; i < c.given.size(); ++i)
        given.push_back(shown(take(c.kind, c.lindent, {}, c.minimum)));
    rt::settings().deleted = false;
    EXPECT_EQ(given, c.given);
    EXPECT_TRUE(problems.problems.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(quits.empty());
    // The counter row is there even for the unknown kind, whose call returns false.
    ASSERT_TRUE(counter("PEOPLE.ID"));
    ASSERT_TRUE(counter("_DUMMY.test"));
    // NewID also leaves a row under this name. Its ten zero bytes must come back unchanged, with
    // blanks filling the field up to its width of 20.
    EXPECT_EQ(counter("_DUMMY.test")->id_chr, std::string(10, '\0') + std::string(10, ' '));
}

INSTANTIATE_TEST_SUITE_P(NewID, EdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With lindent the gap 4 is taken and noted. The next call goes on from 4 without lindent: 5 is
// used in PEOPLE, so it gives 6, and the counter follows.
TEST_F(RecordIds, TheCounterRowHoldsTheLastKeyOfEachKind) {
    make_people('N', 10, {Value(2), Value(3), Value(5)});
    make_id_db();
    EXPECT_EQ(shown(take({}, Value(true))), "4");
    EXPECT_EQ(counter("PEOPLE.ID")->id_int, 4);
    EXPECT_EQ(shown(take()), "6");
    EXPECT_EQ(counter("PEOPLE.ID")->id_int, 6);
}

TEST_F(RecordIds, TheCounterRowIsWrittenAtOnceForOtherStations) {
    make_people('C', 3, {});
    make_id_db();
    ASSERT_GT(open_shared(work, "ID_DB"), 0);
    // Buffering would hold the changed row back from other stations. NewID therefore has to end
    // it, also on a table the caller had opened beforehand.
    ASSERT_TRUE(ids()->set_row_buffering(true));
    EXPECT_EQ(shown(take(Value(7))), "\"  0\"");
    EXPECT_FALSE(ids()->row_buffering());
    // Needed for more than the check: it puts the pointer on the row whose number is sent to the
    // other process below.
    ASSERT_TRUE(counter("PEOPLE.ID"));
    test_process::TableProcess other;
    ASSERT_EQ(other.ask("open shared " + dir.path("ID_DB.dbf")), "ok");
    ASSERT_EQ(other.ask("go " + std::to_string(ids()->recno())), "ok");
    // Read by a separate process, so it shows what is in the file. The key of three characters is
    // padded to the field width of 20.
    EXPECT_EQ(other.ask("get ID_CHR"), "  0" + std::string(17, ' '));
}

// Kind 2 gives made-up names of the full field width starting with an underscore. They are not
// counted but listed in ID_TIME, each behind a comma, in the order in which they were given.
TEST_F(RecordIds, Kind2NamesAreAppendedToTheList) {
    make_people('C', 10, {Value("_AAAAAAAAA")});
    make_id_db();
    const Value first = take(Value(2));
    const Value second = take(Value(2));
    ASSERT_EQ(first.kind(), rt::Kind::Text);
    EXPECT_EQ(first.as_text().size(), 10u);
    EXPECT_EQ(first.as_text()[0], '_');
    EXPECT_NE(first.as_text(), second.as_text());
    const std::string list = counter("PEOPLE.ID")->id_time;
    EXPECT_NE(list.find("," + first.as_text() + "," + second.as_text()), std::string::npos) << list;
}

// Numeric keys do not need ID_TIME, so the insertion of a new counter row must cope with a table
// that lacks it.
TEST_F(RecordIds, ACounterTableWithoutANameListTakesRows) {
    make_people('N', 10, {Value(9)});
    make_id_db(false);
    EXPECT_EQ(shown(take()), "10");
}

TEST_F(RecordIds, EverythingNotedIsPutBack) {
    make_people('N', 10, {Value(5), Value(6), Value(7), Value(8)});
    make_id_db();
    // A second session is current during the call, while the table lives in the work session,
    // whose number is the last argument. The call must switch over and back.
    table::Session caller;
    caller.make_current();
    table::Table& t = people();
    ASSERT_TRUE(t.set_order("NAME", true));
    // On the NAME order this hides P4, which has ID 8, and the filter below hides P1 with ID 5.
    ASSERT_TRUE(t.set_key_range(table::KeyRange{"", Value("P1"), Value("P3")}));
    ASSERT_TRUE(t.set_filter("ID > 5"));
    ASSERT_TRUE(t.go_to(2));
    // The settings of the work session, where the work is done.
    work.settings().deleted = true;
    work.settings().reprocess = 3;
    work.settings().reprocess_tries = true;
    work.make_current();
    // An area other than that of PEOPLE, to see that the selected area is restored as well.
    ASSERT_TRUE(work.select(7));
    caller.make_current();

    // The answer 9 follows 8, a key the range hides from the caller. NewID must lift order, range
    // and filter before it looks for the last key.
    EXPECT_EQ(
        shown(proclib::NewID(Value("PEOPLE"), Value("ID"), {}, {}, {}, {}, {}, Value(work.id()))),
        "9");
    EXPECT_EQ(&table::Session::current(), &caller);
    EXPECT_EQ(work.current_area(), 7);
    EXPECT_TRUE(work.settings().deleted);
    EXPECT_EQ(work.settings().reprocess, 3);
    EXPECT_TRUE(work.settings().reprocess_tries);
    EXPECT_EQ(t.order(), "NAME");
    EXPECT_TRUE(t.order_descending());
    EXPECT_EQ(t.filter(), "ID > 5");
    ASSERT_TRUE(t.key_range());
    EXPECT_EQ(t.key_range()->high.as_text(), "P3");
    EXPECT_EQ(t.recno(), 2u);
    work.make_current();
    std::vector<double> shown_ids;
    // Walks what the caller sees after the call: of P1 to P3 in descending order the filter leaves
    // P3 and P2, with the IDs 7 and 6.
    for (t.go_top(); !t.eof(); t.skip(1)) shown_ids.push_back(t.field("ID").as_number());
    EXPECT_EQ(shown_ids, (std::vector<double>{7, 6}));
    work.settings().deleted = false;
}

TEST_F(RecordIds, AtTheEndOfTheTableItStaysAtTheEnd) {
    make_people('N', 10, {Value(5)});
    make_id_db();
    // Skipping past the last record leaves no record number to return to, so this position needs
    // its own way back.
    ASSERT_TRUE(people().go_bottom() && people().skip(1));
    EXPECT_EQ(shown(take()), "6");
    EXPECT_TRUE(people().eof());
}

// The tag is looked up by the name given as field. When it is missing there is one log line, a
// short wait text in place of the large box, and one request to end.
TEST_F(RecordIds, AMissingTagIsShownAndEndsTheApplication) {
    make_people('N', 10, {});
    make_id_db();
    proclib_test::ProblemRecorder problems;
    Dialogs dialogs;
    EXPECT_EQ(shown(proclib::NewID(Value("PEOPLE"), Value("NOPE"))), ".F.");
    EXPECT_EQ(problems.problems, (std::vector<proclib_test::ProblemRecorder::Problem>{
                                     {"In PEOPLE Tag NOPE nicht gefunden!", "newid"}}));
    EXPECT_EQ(dialogs.waits, (std::vector<std::string>{
                                 "Tag NOPE nicht gefunden! Neu starten und Datenbankintegrität!"}));
    EXPECT_EQ(quits.size(), 1u);
}

// The frame that these failures share; only the middle line tells them apart.
ui::BoxRequest problem_box(const std::string& line) {
    return {"Ernstes Problem!\r" + line + "\rStarten Sie das Programm neu!", 4144,
            "Neuer Datensatz", 20000};
}

struct Failure {
    const char* name;
    // Runs after PEOPLE is filled and before the call, to bring about the failure.
    std::function<void(RecordIds&)> arrange;
    // Expected log lines in order, one for each attempt where NewID tries again.
    std::vector<std::string> logged;
    std::string box_line;
};

class Failures : public RecordIds, public ::testing::WithParamInterface<Failure> {};

TEST_P(Failures, AreLoggedShownAndEndTheApplication) {
    // All ten one-character keys of kind 7 are taken, so no free key is left. The other cases fail
    // before that matters.
    make_people('C', 1,
                {Value("0"), Value("1"), Value("2"), Value("3"), Value("4"), Value("5"), Value("6"),
                 Value("7"), Value("8"), Value("9")});
    GetParam().arrange(*this);
    proclib_test::ProblemRecorder problems;
    Dialogs dialogs;
    // NewID pauses between its attempts, and a waiting key press ends a pause early. The limit of
    // five seconds below checks that this works.
    press_keys(4);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(shown(take(Value(7))), ".F.");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    std::vector<proclib_test::ProblemRecorder::Problem> expected;
    for (const std::string& line : GetParam().logged) expected.emplace_back(line, "newid");
    EXPECT_EQ(problems.problems, expected);
    EXPECT_EQ(dialogs.boxes, (std::vector<ui::BoxRequest>{problem_box(GetParam().box_line)}));
    ASSERT_EQ(quits.size(), 1u);
    // The request to end carries the argument 0.
    EXPECT_EQ(quits[0].as_number(), 0);
}

// The first case makes no ID_DB at all, so loading returns false. The last has a working counter
// table but no free key.
const Failure kFailures[] = {
    {"CounterTableNotLoadable",
     [](RecordIds&) {},
     {"PC7 ID-DB konnte nicht geladen werden!"},
     "Index-Datenbank kann nicht geleden werden!"},
    {"CounterRowNotWritable",
     [](RecordIds& f) {
         // The table is opened read-only beforehand. NewID finds it open and uses it, but cannot
         // write the row, which it tries twice before giving up.
         f.make_id_db();
         ASSERT_GT(f.open_shared(f.work, "ID_DB", true), 0);
     },
     {"PC7 Fehler111 Schreiben Cursor ID_DB! 1. Versuch",
      "PC7 Fehler111 Schreiben Cursor ID_DB! 2. Versuch"},
     "Index-Datenbank kann nicht geschrieben werden!"},
    {"NoFreeKeyLeft",
     [](RecordIds& f) { f.make_id_db(); },
     {"PC7 Kein freier Schlüssel mehr für PEOPLE Tag ID!"},
     "Index-Datenbank hat keinen freien Schlüssel!"},
};

INSTANTIATE_TEST_SUITE_P(NewID, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordIds, ALockedCounterRowFailsAfterTenSeconds) {
    make_people('N', 10, {});
    make_id_db();
    // A first call creates the counter row, so there is a record for the other process to hold.
    ASSERT_EQ(shown(take()), "2");
    // Moves the pointer to the counter row, whose number is read in the next line.
    ASSERT_TRUE(counter("PEOPLE.ID"));
    const uint32_t counter_row = ids()->recno();
    proclib_test::ProblemRecorder problems;
    Dialogs dialogs;
    test_process::HoldingProcess other(dir.path("ID_DB.dbf"), false, counter_row);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(shown(take()), ".F.");
    // One second less than the ten of the waiting time, as a margin for timing.
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(9));
    EXPECT_EQ(problems.problems, (std::vector<proclib_test::ProblemRecorder::Problem>{
                                     {"PC7 ID_DB Recordlock nicht möglich", "newid"}}));
    EXPECT_EQ(
        dialogs.boxes,
        (std::vector<ui::BoxRequest>{problem_box("Index-Datenbank kann nicht gesperrt werden!")}));
    EXPECT_EQ(quits.size(), 1u);
    // The counter did not move: the next key follows the last one written.
    EXPECT_EQ(counter("PEOPLE.ID")->id_int, 2);
}

// Both processes draw from the same files at the same time, so a gap between reading and writing
// the counter would show as a key given twice.
TEST_F(RecordIds, TwoProcessesTakeKeysFromOneCounterWithoutDuplicates) {
    make_people('N', 10, {});
    make_id_db();
    ASSERT_GT(open_shared(work, "ID_DB"), 0);
    // The counter row first: two stations inserting it at once would make two.
    ASSERT_EQ(shown(take()), "2");
    test_process::ChildProcess other({std::string(TAVOLIX_ID_PROCESS), dir.path("")});
    ASSERT_TRUE(other.started());
    // Sent before the loop below, so that both sides work at once.
    ASSERT_TRUE(other.send("take 200"));
    std::set<std::string> keys{"2"};
    // Counts the answers separately from the set, starting with the "2" already taken. This
    // process adds 199 and the other 200, which makes 400; a smaller set would mean duplicates.
    size_t taken = 1;
    for (int i = 1; i < 200; ++i, ++taken) keys.insert(shown(take()));
    for (std::optional<std::string> line = other.line(); line && *line != "done";
         line = other.line(), ++taken)
        keys.insert(*line);
    EXPECT_EQ(taken, 400u);
    EXPECT_EQ(keys.size(), 400u);
    // A single failed call would add one distinct entry to the set and leave its size right, so
    // the failure texts of both sides are ruled out by name.
    EXPECT_EQ(keys.count(".F."), 0u);
    EXPECT_EQ(keys.count("false"), 0u);
    EXPECT_EQ(other.finish(), 0);
}

TEST(IdKeys, EachDigitKindWrapsAtItsBase) {
    proclib_test::ProblemRecorder problems;
    // Each pair is a kind and the number of its digits. With one place the largest value is base -
    // 1, for instance 10 for kind 7.
    for (auto [kind, base] : {std::pair{4, 82}, {5, 103}, {6, 212}, {7, 11}}) {
        proclib::IdKeys keys(kind, 1);
        const Value largest = keys.key_of(base - 1);
        ASSERT_EQ(rt::bytes_of(largest)->size(), 1u) << kind;
        EXPECT_EQ(keys.value_of(largest), base - 1) << kind;
        // One past the largest value wraps to 1, not 0, because 0 would be the blank key.
        EXPECT_EQ(keys.settle(base), 1) << kind;
        // Digit 0 is the blank the codec puts in front.
        EXPECT_EQ(keys.value_of(Value(" ")), 0) << kind;
    }
    EXPECT_TRUE(problems.problems.empty());
}

TEST(IdKeys, ByteKeysEndPastTheLargestValue) {
    proclib::IdKeys keys(3, 1);
    EXPECT_EQ(keys.settle(255), 255);
    // Byte keys do not wrap like the digit kinds: after 255 there is no next value in one byte,
    // and the caller gets nothing.
    EXPECT_EQ(keys.next(255), std::nullopt);
    // 44 is the comma, which is skipped, so the next byte is used.
    EXPECT_EQ(keys.settle(44), 45);
    // Zero bytes add nothing, even when there are more of them than the key is wide.
    EXPECT_EQ(keys.value_of(Value(std::string(10, '\0'))), 0);
}

// The data service of the main window over a real counter table ID_DB of the
// default session: QUERY copies the counter row into the cursor, tryupdate
// writes it back unless told to fail (advancing the test clock each time).
class DataService : public proclib::HostObject {
public:
    DataService() : HostObject("ods_system") {
        define("do", [this](const std::vector<Value>& a) { return perform(a); });
        define("tryupdate", [this](const std::vector<Value>&) { return Value(write_back()); });
    }

    std::vector<std::string> conditions;
    // The answer to GETMAXID; with 3 the first key tried for a new counter is 4.
    Value largest = Value(3);
    // Values that Is_ID reports as taken.
    std::set<double> used;
    int failures = 0;  // write-backs to refuse; -1 refuses all
    int64_t advance_ms = 0;
    // Counts successful write-backs only, not refused ones.
    int write_backs = 0;

private:
    // The service works in the default session whatever session is current, which is why sqlNewId
    // has to return to that of its caller.
    table::Session& session() { return table::Session::default_session(); }
    table::Table& ids() { return *session().table(session().area_of("ID_DB")); }
    table::Table& cursor() { return *session().table(session().area_of("CurId_Db")); }

    // Dispatches on the command in argument 0. The condition is read from argument 2, the value to
    // test from argument 4, and an unknown command gives false.
    Value perform(const std::vector<Value>& a) {
        const std::string command = a.at(0).as_text();
        if (command == "QUERY") return query(a.at(2).as_text());
        if (command == "GETMAXID") return largest;
        if (command == "Is_ID") return Value(used.count(a.at(4).as_number()) > 0);
        return Value(false);
    }

    Value query(const std::string& condition) {
        conditions.push_back(condition);
        // Cuts the key out of the quotes: "tbl_alias='PEOPLE.ID'" leaves PEOPLE.ID and a closing
        // quote, which the next line drops. The key is kept for the write-back.
        key_ = condition.substr(condition.find('\'') + 1);
        key_.pop_back();
        // Each query starts with a new cursor, so no row of an earlier one is left in it.
        if (int area = session().area_of("CurId_Db")) session().close(area);
        EXPECT_GT(session().create("", "CurId_Db", counter_fields(), 0), 0);
        // For a key without a counter row the cursor stays empty and the query still returns true,
        // so an empty cursor is how the caller learns that the counter is new.
        if (find())
            cursor().insert_from(*row({{"TBL_ALIAS", Value(key_)},
                                       {"ID_INT", ids().field("ID_INT")},
                                       {"ID_CHR", ids().field("ID_CHR")},
                                       {"ID_TIME", ids().field("ID_TIME")}}));
        return Value(true);
    }

    bool find() {
        // The stored alias is padded to 40 characters and must be trimmed to match. A hit leaves
        // ID_DB on the row, which the replacing in write_back relies on.
        return ids().locate([&] {
            return std::optional<bool>(proclib::trimmed(ids().field("TBL_ALIAS").as_text()) ==
                                       key_);
        });
    }

    bool write_back() {
        if (failures != 0) {
            // Only a positive number counts down, so -1 refuses for good, while 2 refuses twice
            // and then lets writes through.
            if (failures > 0) --failures;
            // Time passes only through refusals, so the waiting limits are reached without real
            // waiting.
            rt::advance_test_clock(advance_ms);
            return false;
        }
        ++write_backs;
        // A new counter gets its row here, which becomes the current record for the replacements
        // below.
        if (!find()) ids().insert_from(*row({{"TBL_ALIAS", Value(key_)}}));
        for (const char* f : {"ID_INT", "ID_CHR", "ID_TIME"})
            EXPECT_TRUE(ids().replace(f, cursor().field(f)));
        return true;
    }

    std::string key_;
};

class SqlNewId : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed clock, so that time moves only when the service advances it.
        rt::set_test_clock(proclib_test::at(2026, 12, 27, 9, 0, 0));
        table::Session& main = table::Session::default_session();
        // The counter table goes into the default session, where the service looks for it.
        ASSERT_GT(main.create(dir.path("ID_DB.dbf"), "ID_DB", counter_fields(), 0), 0);
        ui::main_window().add_property("ods_system", Value(rt::ObjectRef(service)));
        ui::main_window().set_property("ods_system", Value(rt::ObjectRef(service)));
        // The tests start from a session of their own and check that it is current again
        // afterwards.
        caller.make_current();
    }
    void TearDown() override {
        // The main window outlives the test and would otherwise keep the service.
        ui::main_window().set_property("ods_system", Value(false));
        table::Session& main = table::Session::default_session();
        main.make_current();
        // The default session outlives the test too, so its tables must be closed before the
        // directory goes.
        for (const char* alias : {"ID_DB", "CurId_Db"})
            if (int area = main.area_of(alias)) main.close(area);
        rt::clear_test_clock();
        proclib::set_service_id_wait_seconds(60);
    }

    Value take(const Value& alias = Value("PEOPLE")) {
        return proclib::sqlNewId(alias, Value("ID"));
    }
    // Reads the current record of ID_DB, which the last write-back left on the counter row.
    double counter() {
        table::Table& t = *table::Session::default_session().table(
            table::Session::default_session().area_of("ID_DB"));
        return t.field("ID_INT").as_number();
    }

    test_files::TempDir dir;
    std::shared_ptr<DataService> service = std::make_shared<DataService>();
    table::Session caller;
    Dialogs dialogs;
};

// The largest value is 3 and 4 is taken, so the first key is 5. The second call finds 5 in the
// counter and gives 6.
TEST_F(SqlNewId, AskTheServiceAndWriteTheCounterBack) {
    service->used = {4};
    EXPECT_EQ(shown(take()), "5");
    EXPECT_EQ(service->conditions, (std::vector<std::string>{"tbl_alias='PEOPLE.ID'"}));
    EXPECT_EQ(counter(), 5);
    EXPECT_EQ(shown(take()), "6");
    EXPECT_EQ(&table::Session::current(), &caller);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A refused value is not offered again: 4 and 5 are refused, 6 is written, and the counter holds
// the number that was returned.
TEST_F(SqlNewId, AFailedWriteBackTriesTheNextValue) {
    service->failures = 2;
    EXPECT_EQ(shown(take()), "6");
    EXPECT_EQ(service->write_backs, 1);
    EXPECT_EQ(counter(), 6);
}

TEST_F(SqlNewId, NoAfterTenSecondsGivesFalseInTheCallersSession) {
    service->failures = -1;
    // Each refusal takes four seconds, so the third is the first to pass the limit of ten and
    // bring up the question.
    service->advance_ms = 4000;
    // The first answer is yes and waiting goes on; the second is no and ends it. Hence the same
    // question twice.
    dialogs.answers = {6, 7};
    EXPECT_EQ(shown(take()), ".F.");
    const ui::BoxRequest question{"System beschäftigt!\rWollen Sie weiter auf neue ID warten?",
                                  4132, "Neue ID", 30000};
    EXPECT_EQ(dialogs.boxes, (std::vector<ui::BoxRequest>{question, question}));
    EXPECT_EQ(&table::Session::current(), &caller);
    EXPECT_EQ(service->write_backs, 0);
}

// Without a user to ask, no question may appear, and the time set by the caller ends the waiting
// instead.
TEST_F(SqlNewId, InServiceModeItStopsAfterTheSetTime) {
    ui::main_window().set_property("lIsService", true);
    proclib::set_service_id_wait_seconds(30);
    service->failures = -1;
    service->advance_ms = 1000;
    EXPECT_EQ(shown(take()), ".F.");
    EXPECT_TRUE(dialogs.boxes.empty());
    // The main window is shared with other tests, so the flag is cleared again.
    ui::main_window().set_property("lIsService", false);
}

// Both names become part of the quoted key in the condition, where a quote would end the text
// early and a dot would blur alias and field. They are checked before any query, and the empty
// list at the end proves it.
TEST_F(SqlNewId, NamesThatAreNoPlainNamesAreRefusedBeforeAnyQuery) {
    for (const char* alias : {"O'Neil", "PEOPLE ID", "", "A.B"}) {
        EXPECT_EQ(shown(take(Value(alias))), ".F.") << alias;
        EXPECT_EQ(&table::Session::current(), &caller);
    }
    EXPECT_EQ(shown(proclib::sqlNewId(Value("PEOPLE"), Value("I'D"))), ".F.");
    EXPECT_TRUE(service->conditions.empty());
}

// A missing service is not answered with false like a bad name; the error reaches the caller, and
// even then the caller's session is current again.
TEST_F(SqlNewId, WithoutTheDataServiceItFailsWithARunTimeError) {
    ui::main_window().set_property("ods_system", Value(false));
    std::optional<rt::Error> e = rt::error_of([&] { take(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, rt::kErrNotAnObject);
    EXPECT_EQ(&table::Session::current(), &caller);
}

// jNEXT_id works on the cursor CurId_Db directly, without the data service, so the test provides
// that cursor with one row.
TEST_F(SqlNewId, JNextIdCountsInTheCursor) {
    table::Session& main = table::Session::default_session();
    main.make_current();
    ASSERT_GT(main.create("", "CurId_Db", counter_fields(), 0), 0);
    table::Table& cursor = *main.table(main.area_of("CurId_Db"));
    ASSERT_TRUE(cursor.insert_from(*row({{"ID_INT", Value(0)},
                                         {"ID_CHR", Value(std::string(10, '\0'))},
                                         {"ID_TIME", Value("_OLD")}})));
    // A minimum of 0 is none: at least 2.
    EXPECT_EQ(shown(proclib::jNEXT_id(Value(1), {}, {}, Value(0))), "2");
    EXPECT_EQ(shown(proclib::jNEXT_id(Value(1), {}, {}, Value(0))), "3");
    // Each kind counts in its own field: the numbers above used ID_INT, while kind 7 starts from
    // the zero bytes in ID_CHR. The third argument is the key length.
    EXPECT_EQ(shown(proclib::jNEXT_id(Value(7), {}, Value(3))), "\"  0\"");
    EXPECT_EQ(shown(proclib::jNEXT_id(Value(7), {}, Value(3))), "\"  1\"");
    const Value name = proclib::jNEXT_id(Value(2));
    // Here the new name goes in front of the list.
    EXPECT_EQ(cursor.field("ID_TIME").as_text(), name.as_text() + "_OLD");
    EXPECT_EQ(shown(proclib::jNEXT_id(Value(9))), ".F.");
}

}  // namespace
