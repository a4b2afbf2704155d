// Scripts: each statement kind with its result, parameters against
// arguments, names seen across calls, errors with their line and text, the
// statements outside the subset, nesting bounds and the handler's answers.
#include "platform/expr/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace {

// Runs short scripts and compares either the canonical text of their result or the number of the
// error that ended them. Most tests go through outcome(), which uses try_run and gets errors
// handed back; the handler test uses run, where an error goes to the default handler and its
// answer decides how the script goes on. Procedures, public variables and that handler are shared
// beyond a single script, so the fixture clears them after each test.
std::string text_of(const rt::Value& v) {
    return rt::canonical_text(v);
}

class Scripts : public ::testing::Test {
protected:
    // The handlers set by the tests refer to local variables of those tests, so none may stay
    // installed after the test has returned.
    void TearDown() override {
        rt::procedures().remove("jSeen");
        rt::procedures().remove("jFails");
        for (const char* name : {"gnPub", "gcSeen", "oItems"}) rt::variables().release(name);
        rt::set_default_error_handler({});
    }

    // The result's canonical text, or "E<number>" for the error that ended it.
    static std::string outcome(const std::string& text, const std::vector<rt::Value>& args = {},
                               const expr::ScriptContext& context = {}) {
        auto r = expr::Script(text).try_run(args, context);
        if (auto* e = std::get_if<rt::Error>(&r)) return "E" + std::to_string(e->number);
        return text_of(std::get<rt::Value>(r));
    }
};

// A row without arguments passes an empty list, and expected is the canonical text, or E and a
// number for an error.
struct Case {
    const char* script;
    std::vector<rt::Value> args;
    const char* expected;
};

// A script that ends without RETURN gives .T. A parameter without an argument is .F., hence "2no
// c" for two arguments to three parameters, and surplus arguments are ignored. FOR includes its
// end value: 1 + 4 + 7 + 10 = 22. EXIT at 4 leaves 1 + 2 + 3 = 6, while LOOP skips the even
// numbers and gives 1 + 3 + 5 = 9.
TEST_F(Scripts, EachStatementKindGivesItsResult) {
    const std::vector<Case> cases = {
        {"", {}, ".T."},
        {"x = 1", {}, ".T."},
        {"RETURN 7", {}, "7"},
        {"lparameters a, b\nreturn a + b", {rt::Value(2, 0), rt::Value(3, 0)}, "5"},
        {"PARAMETERS a, b, c\nRETURN TRANSFORM(PCOUNT()) + IIF(c, 'c', 'no c')",
         {rt::Value(1), rt::Value(2)},
         "2no c"},
        {"LPARAMETERS a\nRETURN a", {rt::Value(1), rt::Value(2), rt::Value(3)}, "1"},
        {"LOCAL n\nm.n = 4\nRETURN n * 2", {}, "8"},
        {"STORE 7 TO a, b\nRETURN a + b", {}, "14"},
        {"DIMENSION a(3)\na(2) = 'x'\na[3] = 'y'\nRETURN a(2) + a[3]", {}, "xy"},
        {"LOCAL a[2,2]\na[2,1] = 5\nRETURN a[2,1]", {}, "5"},
        {"IF 1 > 2\nRETURN 'then'\nELSE\nRETURN 'else'\nENDIF", {}, "else"},
        {"do case\ncase .f.\nreturn 1\ncase .t.\nreturn 2\notherwise\nreturn 3\nendcase", {}, "2"},
        {"DO CASE\nCASE .F.\nRETURN 1\nOTHERWISE\nRETURN 3\nENDCASE", {}, "3"},
        {"n = 0\nDO WHILE n < 5\nn = n + 1\nENDDO\nRETURN n", {}, "5"},
        {"s = 0\nFOR i = 1 TO 10 STEP 3\ns = s + i\nENDFOR\nRETURN s", {}, "22"},
        {"s = ''\nFOR i = 3 TO 1 STEP -1\ns = s + STR(i, 1)\nNEXT\nRETURN s", {}, "321"},
        {"DIMENSION a(3)\nSTORE 2 TO a\ns = 0\nFOR EACH v IN a\ns = s + v\nENDFOR\nRETURN s",
         {},
         "6"},
        {"s = 0\nFOR i = 1 TO 10\nIF i = 4\nEXIT\nENDIF\ns = s + i\nENDFOR\nRETURN s", {}, "6"},
        {"s = 0\nFOR i = 1 TO 5\nIF i % 2 = 0\nLOOP\nENDIF\ns = s + i\nENDFOR\nRETURN s", {}, "9"},
        {"n = 0\nDO WHILE .T.\nn = n + 1\nIF n = 3\nRETURN n\nENDIF\nENDDO", {}, "3"},
        {"= LEN('abc')\nRETURN 'done'", {}, "done"},
        {"* a comment\nNOTE another\nx = 1 && trailing\nRETURN x + ;\n  1", {}, "2"},
        {"x = 'a && b'\nRETURN x", {}, "a && b"},
        {"For i = 1 To 2\nIf i = 2\nReturn i * 10\nEndIf\nEndFor", {}, "20"},
    };
    // The script is added to the message, as all rows share this one test.
    for (const Case& c : cases) EXPECT_EQ(outcome(c.script, c.args), c.expected) << c.script;
}

TEST_F(Scripts, NestedBlocksRunInsideOneAnother) {
    const std::string script =
        "s = ''\n"
        "FOR i = 1 TO 3\n"
        "  j = 0\n"
        "  DO WHILE j < i\n"
        "    j = j + 1\n"
        "    DO CASE\n"
        "    CASE j = 2\n"
        "      s = s + 'b'\n"
        "    OTHERWISE\n"
        "      IF i = 3\n"
        "        s = s + 'c'\n"
        "      ELSE\n"
        "        s = s + 'a'\n"
        "      ENDIF\n"
        "    ENDCASE\n"
        "  ENDDO\n"
        "ENDFOR\n"
        "RETURN s";
    // The rounds add "a", then "ab", then "cbc": j = 2 always gives b, and every other j gives c
    // in the third round and a before it.
    EXPECT_EQ(outcome(script), "aabcbc");
}

// The procedure looks both names up in the variable store and writes "-" for one it cannot see.
TEST_F(Scripts, PrivatesAreSeenByCalledProceduresAndLocalsAreNot) {
    rt::procedures().add("jSeen", [](rt::Arguments&) {
        const auto p = rt::variables().get("lcPriv");
        const auto l = rt::variables().get("lcLoc");
        return rt::Value((p ? p->as_text() : "-") + "/" + (l ? l->as_text() : "-"));
    });
    EXPECT_EQ(outcome("PRIVATE lcPriv\nlcPriv = 'p'\nLOCAL lcLoc\nlcLoc = 'l'\nRETURN jSeen()"),
              "p/-");
    // Assigning to an unknown name makes a private, so the called procedure sees it without a
    // PRIVATE statement.
    EXPECT_EQ(outcome("lcPriv = 'made'\nDO jSeen\nRETURN jSeen()"), "made/-");
    EXPECT_FALSE(rt::variables().exists("lcPriv")) << "a script's privates end with it";
    rt::variables().declare_public("gnPub", rt::Value(41, 0));
    // The name already exists as a public variable, so the assignment changes that one and makes
    // no private; the new value outlasts the script.
    EXPECT_EQ(outcome("gnPub = gnPub + 1\nRETURN gnPub"), "42");
    EXPECT_EQ(text_of(*rt::variables().get("gnPub")), "42");
}

// The context's names can be read like variables, with no parameter statement in the script.
TEST_F(Scripts, NamedValuesAreInScope) {
    expr::ScriptContext context;
    context.names = {{"tnBase", rt::Value(10, 0)}, {"tcName", rt::Value("Kunde")}};
    EXPECT_EQ(outcome("RETURN tcName + STR(tnBase, 3)", {}, context), "Kunde 10");
}

// The property holds the same array as the local pointer, so an element assigned by the script can
// be read back through array.
TEST_F(Scripts, ArrayPropertiesAreReadAndAssignedBySubscript) {
    auto items = std::make_shared<rt::Object>();
    auto array = std::make_shared<rt::Array>(3);
    array->at(2) = rt::Value("b");
    items->add_property("aItems", rt::Value(array));
    rt::variables().declare_public("oItems", rt::Value(items));
    EXPECT_EQ(outcome("RETURN oItems.aItems[2]"), "b");
    EXPECT_EQ(outcome("oItems.aItems[3] = 'c'\nRETURN oItems.aItems[3] + oItems.aItems[2]"), "cb");
    EXPECT_EQ(text_of(array->at(3)), "c");
    // Assigning to a property the object lacks is an error and does not create it.
    EXPECT_EQ(outcome("oItems.nCount = 3"), "E1734");
}

// The line counts from 1, and source is the statement's text without its indentation.
struct Failing {
    const char* script;
    int number;
    int line;
    const char* source;
};

TEST_F(Scripts, AFailingStatementReportsItsNumberLineAndText) {
    const std::vector<Failing> cases = {
        {"x = 1\ny = 'a' / 2\nRETURN x", 107, 2, "y = 'a' / 2"},
        {"x = 1\n\nRETURN nosuchvar", 12, 3, "RETURN nosuchvar"},
        {"IF .T.\n  x = 1 +\nENDIF", 10, 2, "x = 1 +"},
        {"x = 1\nIF .T.\nx = 2", 10, 3, "x = 2"},
        {"x = 1 ;\n + 'a'", 107, 1, "x = 1 + 'a'"},
        {"DIMENSION a(2)\nRETURN a(5)", 31, 2, "RETURN a(5)"},
        {"x = 1\nENDIF", 10, 2, "ENDIF"},
        {"EXIT", 10, 1, "EXIT"},
    };
    for (const Failing& c : cases) {
        auto r = expr::Script(c.script).try_run({});
        ASSERT_TRUE(std::holds_alternative<rt::Error>(r)) << c.script;
        const rt::Error& e = std::get<rt::Error>(r);
        EXPECT_EQ(e.number, c.number) << c.script;
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_EQ(e.source, c.source) << c.script;
        EXPECT_EQ(e.method, expr::kScriptName) << c.script;
    }
}

// The method is the procedure's name, but line and source are those of the calling statement,
// since the procedure has no script lines of its own.
TEST_F(Scripts, AnErrorInACalledProcedureNamesItAtTheScriptsLine) {
    rt::procedures().add("jFails", [](rt::Arguments&) {
        rt::raise(rt::Fault(rt::kErrFileNotFound, {}, "x.dbf"));
        // Gives the lambda its result type; without it the lambda would return nothing.
        return rt::Value(true);
    });
    auto r = expr::Script("x = 1\nRETURN jFails()").try_run({});
    ASSERT_TRUE(std::holds_alternative<rt::Error>(r));
    const rt::Error& e = std::get<rt::Error>(r);
    EXPECT_EQ(e.method, "jFails");
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.source, "RETURN jFails()");
}

// The scripts name a real file, so a statement that did run would leave a trace. Refused
// statements give 10, as a syntax error does, and refused functions give 1, as a missing program
// does.
TEST_F(Scripts, StatementsAndFunctionsOutsideTheSubsetAreRefusedBeforeAnythingRuns) {
    const std::string file =
        (std::filesystem::temp_directory_path() / "tavolix_script_target.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // before the first script starts.
    std::ofstream(file) << "kept";
    const std::vector<std::pair<std::string, int>> cases = {
        {"USE " + file, 10},
        {"DELETE FILE " + file, 10},
        {"ERASE " + file, 10},
        {"COPY FILE " + file + " TO x.txt", 10},
        {"RUN rm " + file, 10},
        {"! rm " + file, 10},
        {"DECLARE INTEGER DeleteFile IN kernel32 STRING", 10},
        {"SET SAFETY OFF", 10},
        {"SET LIBRARY TO x", 10},
        {"x = '" + file + "'\nDELETE FILE &x", 10},
        {"x = 'ok'\n= FCREATE('" + file + "')", 1},
        {"x = STRTOFILE('', '" + file + "')", 1},
        {"= FILETOSTR('" + file + "')", 1},
        {"x = FOPEN('" + file + "', 2)", 1},
    };
    for (const auto& [script, number] : cases) {
        // Declared again for every row, so each starts from "before".
        rt::variables().declare_public("gcSeen", rt::Value("before"));
        // The marking statement comes first and is valid by itself. If gcSeen still reads
        // "before", the whole script was checked before its first statement ran.
        const std::string marked = "gcSeen = 'ran'\n" + script;
        EXPECT_EQ(outcome(marked), "E" + std::to_string(number)) << script;
        EXPECT_EQ(text_of(*rt::variables().get("gcSeen")), "before") << script;
    }
    std::ifstream in(file);
    // Stays empty if the file is gone, so the comparison notices a deleted file as well as a
    // changed one.
    std::string content;
    in >> content;
    EXPECT_EQ(content, "kept");
    std::filesystem::remove(file);
}

// Three kinds of depth are bounded: 100 blocks inside one another, 5000 brackets in one
// expression, and scripts that call each other.
TEST_F(Scripts, NestingBeyondTheBoundIsAnError) {
    std::string blocks;
    for (int i = 0; i < 100; ++i) blocks += "IF .T.\n";
    for (int i = 0; i < 100; ++i) blocks += "ENDIF\n";
    EXPECT_EQ(outcome(blocks), "E10");
    EXPECT_EQ(outcome("RETURN " + std::string(5000, '(') + "1" + std::string(5000, ')')), "E10");
    // Each level starts a new script with hardly any nesting of its own, so only a limit on
    // running scripts can end this. The inner error is raised again at every level, which carries
    // its number out to the first script.
    rt::procedures().add("jSeen", [](rt::Arguments&) {
        auto r = expr::Script("RETURN jSeen()").try_run({});
        if (auto* e = std::get_if<rt::Error>(&r)) rt::raise(rt::Fault(e->number, e->message));
        return rt::Value(true);
    });
    EXPECT_EQ(outcome("RETURN jSeen()"), "E10");
}

// Uses run without a TryScope, so the handler decides what happens after an error.
TEST_F(Scripts, OutsideATryScopeTheHandlersAnswerIsCarriedOutAtTheStatement) {
    std::vector<int> lines;
    rt::set_default_error_handler([&](const rt::Error& e) {
        lines.push_back(e.line);
        return rt::Resolution::Continue;
    });
    const rt::Value r =
        expr::Script("x = 'a'\ny = x / 2\nx = x + 'b'\nz = nosuch\nRETURN x").run({});
    EXPECT_EQ(text_of(r), "ab");
    EXPECT_EQ(lines, (std::vector<int>{2, 4}));

    int retries = 0;
    rt::set_default_error_handler([&](const rt::Error&) {
        // Removes the cause before asking for a retry: n was 0, and the repeated statement
        // computes 10 / 1.
        rt::variables().set("n", rt::Value(1, 0));
        // Allows one retry only; a second error would answer Continue, so the test cannot loop
        // without end.
        return ++retries < 2 ? rt::Resolution::Retry : rt::Resolution::Continue;
    });
    EXPECT_EQ(text_of(expr::Script("n = 0\nm = 10 / n\nRETURN m").run({})), "10");
    EXPECT_EQ(retries, 1);

    rt::set_default_error_handler([](const rt::Error&) { return rt::Resolution::Cancel; });
    rt::variables().declare_public("gcSeen", rt::Value("before"));
    // Cancel leaves the script by an exception, and the assignment after the failing statement
    // does not run.
    EXPECT_THROW(expr::Script("x = 1 / 'a'\ngcSeen = 'after'").run({}), rt::CancelUnwind);
    EXPECT_EQ(text_of(*rt::variables().get("gcSeen")), "before");
}

// With no table open, each command must fail with 52. SCAN stands with its ENDSCAN, because an
// open block would be a syntax error instead.
TEST_F(Scripts, TableCommandsWithoutTablesFailWithNoTableOpen) {
    for (const char* script : {"GO TOP", "SKIP", "SEEK 'x'", "SELECT orders", "SET ORDER TO 1",
                               "LOCATE FOR .T.", "SCAN\nENDSCAN"})
        EXPECT_EQ(outcome(script), "E52") << script;
}

}  // namespace
