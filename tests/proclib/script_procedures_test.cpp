// var_str, exec2str, jEXECSCRIPT and jREXECSCRIPT: results and typed empties,
// the boxes and wait windows through the test responder, the log lines of a
// fake oError, and scripts over open fixture tables and registered procedures.
#include "proclib/script_procedures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/ui/main_window.h"
#include "proclib/host_objects.h"
#include "proclib/procedure_registry.h"
#include "proclib/value_conversions.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;

// Runs small scripts and expressions through the script procedures and checks three outputs: the
// returned value, the dialogs requested and the lines logged. The fixture puts a recording
// responder and a fake error logger in place before each test, so a call's dialogs land in one
// list and its log calls in another, both in call order. Tests that need an application title,
// developer mode, registered procedures or open tables add them on top, and the teardown takes the
// shared runtime state back out.
struct Logged {
    std::vector<std::string> args;  // text, module, details
    bool operator==(const Logged&) const = default;
};

class ScriptProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        // Each request is recorded before it is answered, so tests can inspect wait windows as
        // well as boxes. A box gets answer 1, so no test waits for a user.
        responder.answer_with([this](const ui::DialogRequest& r) {
            shown.push_back(r);
            return r.kind == ui::DialogKind::Box ? ui::DialogAnswer{1} : ui::neutral_answer(r);
        });
        ui::main_window().add_property("lIsService", false);
        ui::main_window().set_property("lIsService", false);
        auto errors = std::make_shared<proclib::HostObject>("oError");
        // The argument count is kept as passed, which lets tests tell a two-argument log call from
        // one with three or four.
        errors->define("logproblem", [this](const std::vector<Value>& args) {
            Logged l;
            for (const Value& a : args) l.args.push_back(a.as_text());
            log.push_back(l);
            return Value(true);
        });
        proclib::host::install(proclib::host::kError, errors);
    }
    // These registries outlive a single test. The logger captures the fixture and the
    // developer-mode handler captures a local vector, so both must be gone before the next test
    // runs.
    void TearDown() override {
        proclib::host::remove_all();
        rt::variables().release("gldevelop");
        rt::set_default_error_handler({});
        table::Session::current().close_all_tables();
    }

    void install_title(const std::string& title) {
        auto config = std::make_shared<proclib::HostObject>("oappcnf");
        config->add_property("cappnamelong", Value(title));
        proclib::host::install(proclib::host::kAppConfig, config);
    }

    // Returns copies of the box requests alone, leaving wait windows out. Tests assert the size
    // before indexing, since an index into an empty vector is undefined.
    std::vector<ui::DialogRequest> boxes() const {
        std::vector<ui::DialogRequest> out;
        for (const auto& r : shown)
            if (r.kind == ui::DialogKind::Box) out.push_back(r);
        return out;
    }

    ui::GTestResponder responder;
    std::vector<ui::DialogRequest> shown;
    std::vector<Logged> log;
};

// Takes the expected wording from the runtime's own message table, so the tests pin the error
// number and the layout around the message rather than its text.
std::string message_of(int number, const std::string& parameter = {}) {
    return rt::standard_message(number, parameter);
}

TEST_F(ScriptProcedures, VarStrGivesTheTrimmedCanonicalTextOfTheValue) {
    // The settings are global, so a copy is kept and put back before the date check. The
    // expectations in between are non-fatal, so the restoring line is reached even if one fails.
    const rt::Settings kept = rt::settings();
    // With a comma as the current point the result must still use a dot, while the number of
    // decimals does follow the settings: 3.50 at first, then 3.5 once it is 1.
    rt::settings().point = ',';
    EXPECT_EQ(proclib::var_str(Value("3.5")), "3.50") << "the current decimals, '.' as the point";
    rt::settings().decimals = 1;
    EXPECT_EQ(proclib::var_str(Value("3.5")), "3.5");
    rt::settings() = kept;
    EXPECT_EQ(proclib::var_str(Value("'  ab  '")), "ab");
    const Value date(*rt::Date::from_ymd(2024, 3, 5));
    EXPECT_EQ(proclib::var_str(Value("{^2024-03-05}")), proclib::TYPE2STR(date));
    // An empty expression is not an error: it gives empty text with no box and no log line.
    EXPECT_EQ(proclib::var_str(Value("")), "");
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(ScriptProcedures, VarStrOfAMissingVariableShowsTheBoxOnlyWithTheFlagAndAlwaysLogs) {
    EXPECT_EQ(proclib::var_str(Value("nosuchvar"), Value(false)), "");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(proclib::var_str(Value("nosuchvar"), Value(true)), "");
    const std::string message = message_of(12, "NOSUCHVAR");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "Problem bei Auswertung des Ausdrucks: \r  <nosuchvar>\r"
              "  Error:         12\r  Message: " +
                  message + "\r  Details: NOSUCHVAR");
    EXPECT_EQ(boxes()[0].type, 4112);
    EXPECT_EQ(boxes()[0].title, "Var_Str");
    EXPECT_EQ(boxes()[0].timeout_ms, 20000);
    const Logged line{{"E        12 " + message + " NOSUCHVAR", "Var_Str"}};
    // Two identical lines, one per call: the flag governs the box but not the log. The box quotes
    // the expression as written, while the message and details carry the name in capitals.
    EXPECT_EQ(log, (std::vector<Logged>{line, line}));
}

TEST_F(ScriptProcedures, Exec2StrPassesOnlyTheArgumentsGiven) {
    EXPECT_EQ(proclib::exec2str(Value("RETURN .T."), Value(false), Value("m")), ".T.");
    EXPECT_EQ(proclib::exec2str(Value("RETURN PCOUNT()"), Value(false), Value("m")), "0");
    // Two arguments for three parameters: PCOUNT() is 2, so the sum is 2 + 10 + 20 = 32. The
    // unfilled c does not count.
    EXPECT_EQ(proclib::exec2str(Value("LPARAMETERS a, b, c\nRETURN PCOUNT() + a + b"), Value(false),
                                Value("m"), {Value(10, 0), Value(20, 0)}),
              "32");
    EXPECT_EQ(proclib::exec2str(Value(""), Value(true), Value("m")), "");
    EXPECT_TRUE(shown.empty());
}

TEST_F(ScriptProcedures, Exec2StrOfAFailingScriptNamesTheCallersModule) {
    EXPECT_EQ(proclib::exec2str(Value("x = 1\nRETURN x / 'a'"), Value(true), Value("Vorlage")), "");
    const std::string message = message_of(107);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "Problem bei Auswertung des Scipts: Vorlage\r  Programm: SCRIPT\r"
              "  Error:           107\r  Message:  " +
                  message + "\r  Zeile:             2\r  Kode:     RETURN x / 'a'\r  Details:  ");
    EXPECT_EQ(boxes()[0].type, 4112);
    EXPECT_EQ(boxes()[0].title, "Exec2Str");
    EXPECT_EQ(boxes()[0].timeout_ms, 20000);
    // The caller's module name opens the logged text, and the trailing space is where the empty
    // details follow the message.
    EXPECT_EQ(log, (std::vector<Logged>{{{"Vorlage E107 Z2 " + message + " ", "exec2str"}}}));

    // With the flag off the box count stays at 1 but the log still grows. A module value without
    // content leaves the text starting with a space.
    EXPECT_EQ(proclib::exec2str(Value("RETURN 1 / 'a'"), Value(false), Value()), "");
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(log.back().args[0], " E107 Z1 " + message + " ");
}

TEST_F(ScriptProcedures, Exec2StrInDeveloperModeCarriesOutTheHandlersAnswer) {
    // A logical true in this variable lets script errors through to the default error handler
    // instead of the procedure's own trap, so neither a box nor a log line appears even with the
    // flag on.
    rt::variables().declare_public("gldevelop", Value(true));
    std::vector<int> lines;
    rt::set_default_error_handler([&](const rt::Error& e) {
        lines.push_back(e.line);
        // Continue resumes at the statement after the failing one, which is why the script goes on
        // to return 'next'.
        return rt::Resolution::Continue;
    });
    EXPECT_EQ(proclib::exec2str(Value("x = 1 / 'a'\nRETURN 'next'"), Value(true), Value("m")),
              "next");
    EXPECT_EQ(lines, std::vector<int>{1});
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(log.empty());

    rt::variables().set("gldevelop", Value("yes"));  // not a logical: the trap holds
    EXPECT_EQ(proclib::exec2str(Value("x = 1 / 'a'\nRETURN 'next'"), Value(false), Value("m")), "");
    // Still one entry from the first call, so the handler was not asked this time.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ScriptProcedures, JExecScriptChecksTheResultsType) {
    // The type X and an omitted type both accept a string result, and a lower-case c matches a
    // character result too.
    EXPECT_EQ(proclib::jEXECSCRIPT(Value("RETURN '12'"), Value("X")), Value("12"));
    EXPECT_EQ(proclib::jEXECSCRIPT(Value("RETURN '12'")), Value("12"));
    EXPECT_EQ(proclib::jEXECSCRIPT(Value("RETURN '12'"), Value("c")), Value("12"));
    EXPECT_TRUE(shown.empty());

    // A string where a number was asked for is replaced by the empty value of the requested type,
    // here 0 rather than 12. It is reported by a wait window instead of a box, and the log call
    // has three arguments.
    EXPECT_EQ(proclib::jEXECSCRIPT(Value("RETURN '12'"), Value("N")), Value(0.0, 0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ui::DialogKind::Wait);
    EXPECT_EQ(shown[0].text, "falsches Rückgabe-Format RETURN '12'");
    EXPECT_EQ(shown[0].timeout_ms, 0);
    EXPECT_TRUE(shown[0].row.has_value()) << "placed in the middle";
    EXPECT_EQ(log,
              (std::vector<Logged>{{{"falsches Rückgabe-Format", "jEXECSCRIPT", "RETURN '12'"}}}));
}

TEST_F(ScriptProcedures, JExecScriptOfAFailingScriptGivesTheTypedEmptyValue) {
    install_title("Tavolix Praxis");
    const std::string script = "LPARAMETERS a\nRETURN a / 'x'";
    const Value empty_date = proclib::jEXECSCRIPT(Value(script), Value("D"), {Value(2, 0)});
    EXPECT_EQ(empty_date.kind(), rt::Kind::Date);
    EXPECT_TRUE(empty_date.is_empty());
    const std::string message = message_of(107);
    ASSERT_EQ(boxes().size(), 1u);
    // The box ends with the whole script after a blank line, whereas the fourth log argument is
    // the script followed by the failing line.
    EXPECT_EQ(boxes()[0].text,
              "Script-Fehler (jEXECSCRIPT)\r  Programm: SCRIPT\r"
              "  Error:           107\r  Message:  " +
                  message +
                  "\r  Zeile:             2\r  Kode:     RETURN a / 'x'\r"
                  "  Details:  \r\r" +
                  script);
    EXPECT_EQ(boxes()[0].type, 4144);
    EXPECT_EQ(boxes()[0].title, "Tavolix Praxis");
    EXPECT_EQ(boxes()[0].timeout_ms, 60000);
    EXPECT_EQ(log, (std::vector<Logged>{{{"E        107 Z2 " + message + " ", "jEXECSCRIPT", "",
                                          script + "\rRETURN a / 'x'"}}}));

    struct Typed {
        const char* type;
        Value empty;
    };
    // The fallback is chosen by the exact letter: D gave an empty date above, but a lower-case d
    // gives false, as do X and Q.
    const std::vector<Typed> typed = {
        {"C", Value("")},
        {"N", Value(0.0, 0)},
        {"L", Value(false)},
        {"Y", Value(rt::Currency{0})},
        {"T", Value(rt::DateTime{})},
        {"d", Value(false)},
        {"X", Value(false)},
        {"Q", Value(false)},
    };
    for (const Typed& t : typed) {
        const Value v = proclib::jEXECSCRIPT(Value(script), Value(t.type), {Value(1, 0)});
        // Kind and text are compared separately, so a value of the wrong kind fails even if its
        // text matches.
        EXPECT_EQ(v.kind(), t.empty.kind()) << t.type;
        EXPECT_EQ(rt::canonical_text(v), rt::canonical_text(t.empty)) << t.type;
    }
}

// The fixture's setup installs only the error logger, so no title object exists here unless a test
// adds one.
TEST_F(ScriptProcedures, JExecScriptWithoutTheConfigurationHasTheEmptyTitle) {
    proclib::jEXECSCRIPT(Value("RETURN 1 / 'a'"), Value("N"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "");
}

TEST_F(ScriptProcedures, ALongScriptIsCutInTheBoxAndLoggedWhole) {
    std::string script = "x = 1 / 'a'\n* ";
    while (rt::to_code_points(script).size() < 1500) script += "Grüße ";
    proclib::jEXECSCRIPT(Value(script), Value("C"));
    ASSERT_EQ(boxes().size(), 1u);
    const std::u32string shown_text = rt::to_code_points(boxes()[0].text);
    // The limit covers the whole box text, heading and error details included, and counts
    // characters rather than bytes.
    EXPECT_EQ(shown_text.size(), 1020u);
    EXPECT_TRUE(boxes()[0].text.starts_with("Script-Fehler (jEXECSCRIPT)\r"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].args[3], script + "\rx = 1 / 'a'");
}

TEST_F(ScriptProcedures, EmptyScriptsGiveTheirFixedValues) {
    EXPECT_EQ(proclib::jEXECSCRIPT(Value(""), Value("N")), Value(0.0, 0));
    EXPECT_EQ(proclib::jEXECSCRIPT(Value(""), Value("Y")), Value(rt::Currency{0}));
    EXPECT_EQ(proclib::jEXECSCRIPT(Value(""), Value("C")), Value(""));
    // An empty script with type D gives true, not the empty date that a failing script gives.
    // jREXECSCRIPT differs again: its empty script gives false even for N.
    EXPECT_EQ(proclib::jEXECSCRIPT(Value(""), Value("D")), Value(true));
    EXPECT_EQ(proclib::jEXECSCRIPT(Value("")), Value(true));
    EXPECT_EQ(proclib::jREXECSCRIPT(Value(""), Value("N")), Value(false));
    EXPECT_EQ(proclib::jREXECSCRIPT(Value("RETURN PCOUNT()"), Value("N"), {Value(1), Value(2)}),
              Value(2.0, 0));
    EXPECT_TRUE(shown.empty());
}

TEST_F(ScriptProcedures, ScriptsReachTheRegisteredProceduresAndTheOpenTables) {
    // Scripts find TYPE2STR and jEXECSCRIPT by name, so the procedures must be registered before
    // the first script runs.
    proclib::register_procedures();
    test_files::TempDir dir;
    const std::string customers = dir.copy_fixture("customers.dbf");
    // The bytes are taken before the table is opened and compared after it is closed, which proves
    // that scanning and moving leave the file unchanged.
    const std::string before = test_files::read_bytes(customers);
    table::Session& s = table::Session::current();
    ASSERT_GT(s.use({customers, "", 0, true, true}), 0);
    const std::string scan =
        "n = 0\nSCAN FOR active\n  n = n + 1\nENDSCAN\nm = 0\nSCAN\n  m = m + 1\nENDSCAN\n"
        "RETURN TYPE2STR(n) + '/' + TYPE2STR(m)";
    // Cuts off the two-digit count of active records and checks the total of 30. If the script
    // failed and returned empty text, substr(2) would throw and fail the test.
    EXPECT_EQ(proclib::exec2str(Value(scan), Value(true), Value("m")).substr(2), "/30")
        << "every record scanned";
    EXPECT_EQ(proclib::exec2str(Value("LOCATE FOR custno = 1001\nRETURN TRIM(name)"), Value(true),
                                Value("m")),
              "Müller");
    EXPECT_EQ(proclib::exec2str(Value("GO 3\nSKIP 2\nRETURN RECNO()"), Value(true), Value("m")),
              "5");
    EXPECT_EQ(proclib::exec2str(Value("GO BOTTOM\nSKIP\nRETURN EOF()"), Value(true), Value("m")),
              ".T.");
    EXPECT_EQ(proclib::exec2str(Value("RETURN jEXECSCRIPT('RETURN 6 * 7', 'N')"), Value(true),
                                Value("m")),
              "42");
    // Selecting an unknown alias is the one failure here, so a count of 1 also shows that the
    // scripts before it raised no box.
    EXPECT_EQ(proclib::exec2str(Value("SELECT nosuch"), Value(true), Value("m")), "");
    EXPECT_EQ(boxes().size(), 1u);
    s.close_all_tables();
    EXPECT_EQ(test_files::read_bytes(customers), before);
}

TEST_F(ScriptProcedures, OrdersAndSeeksRunOnTheOpenIndex) {
    test_files::TempDir dir;
    const std::string orders = dir.copy_fixture("orders.dbf");
    ASSERT_GT(table::Session::current().use({orders, "", 0, true, true}), 0);
    // The capitals in the search text find the record stored as Peter Albers through the tag, and
    // the exact comparison then confirms which record was reached.
    EXPECT_EQ(proclib::exec2str(Value("SET ORDER TO TAG custname\nSEEK 'PETER ALBERS'\n"
                                      "RETURN FOUND() AND TRIM(custname) == 'Peter Albers'"),
                                Value(true), Value("m")),
              ".T.");
    EXPECT_EQ(
        proclib::exec2str(Value("SET ORDER TO\nGO TOP\nRETURN RECNO()"), Value(true), Value("m")),
        "1");
    EXPECT_TRUE(shown.empty());
}

}  // namespace
