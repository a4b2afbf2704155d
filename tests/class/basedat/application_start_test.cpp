// The application's start puts the framework's error command rules in force:
// an error that no object handles runs the global error command as a
// framework control's error does, in its statement and expression forms.
#include "class/basedat/application_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"
#include "platform/ui/toolkit.h"
#include "platform/ui/ui.h"
#include "tests/support/gtest_responder.h"

namespace {

// An object of no framework class, lying in no form.
class Plain : public ui::Custom {
public:
    // Set after the raise, so it stays false when a cancel leaves on_click early.
    bool went_on = false;
    // Starts as Cancel, which no case that goes on expects, so a raise that did not return cannot
    // pass for an answer.
    rt::Resolution answer = rt::Resolution::Cancel;

protected:
    void on_click() override {
        answer = rt::raise(rt::Fault(rt::kErrInvalidArgument));
        went_on = true;
    }
};

constexpr int kIgnore = 5;

class ApplicationStart : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensure_toolkit();  // the start keeps the test program's application
        // Notes the text of each message box and answers it, so a test can count boxes afterwards;
        // other dialogs get the neutral answer.
        responder.answer_with([this](const ui::DialogRequest& r) {
            if (r.kind != ui::DialogKind::Box) return ui::neutral_answer(r);
            boxes.push_back(r.text);
            return ui::DialogAnswer{kIgnore};
        });
        // Records its arguments as text. The procedure captures this fixture, so TearDown has to
        // remove it before the fixture is gone.
        rt::procedures().add("errlog", [this](rt::Arguments& args) {
            for (size_t i = 0; i < args.count(); ++i) logged.push_back(rt::canonical_text(args[i]));
            return rt::Value(true);
        });
        plain = std::make_shared<Plain>();
        plain->set_name("oPlain");
    }
    void TearDown() override {
        rt::procedures().remove("errlog");
        // Command and runner are global; left in place, they would handle errors raised by later
        // tests.
        rt::set_error_command("");
        rt::set_error_command_runner({});
    }

    ui::GTestResponder responder;
    std::vector<std::string> boxes;
    std::vector<std::string> logged;
    std::shared_ptr<Plain> plain;
};

TEST_F(ApplicationStart, TheStartedApplicationRunsTheErrorCommandsProcedure) {
    rt::set_error_command("DO errlog WITH PROGRAM(), ERROR(), LINENO()");
    char name[] = "tavolix";
    char* argv[] = {name, nullptr};
    // install_error_command is deliberately not called in this test: the start itself has to put
    // the rules in force. The value given to quit comes back as the exit code.
    int code = basedat::run_application(1, argv, [this] {
        plain->click();
        ui::quit(3);
    });
    ui::main_window().set_visible(false);  // as the other tests expect it
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(plain->went_on);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "oPlain.Click");
    EXPECT_EQ(std::stod(logged[1]), rt::kErrInvalidArgument);
    EXPECT_GT(std::stod(logged[2]), 0);
}

struct CommandCase {
    const char* name;
    const char* command;
    bool cancelled;
    rt::Resolution answer;  // when not cancelled
    size_t boxes;
};

constexpr rt::Resolution kContinue = rt::Resolution::Continue;

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name << ": " << c.command;
}

class ErrorCommandForms : public ApplicationStart,
                          public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ErrorCommandForms, AnswerTheErrorOfAnObjectOutsideTheFramework) {
    const CommandCase& c = GetParam();
    basedat::install_error_command();
    rt::set_error_command(c.command);
    // A cancel ends the click by unwinding and arrives here as a value; otherwise the result is
    // empty and on_click ran to its end.
    auto cancel = rt::run_catching_cancel([&] { plain->click(); });
    EXPECT_EQ(cancel.has_value(), c.cancelled);
    EXPECT_EQ(plain->went_on, !c.cancelled);
    if (!c.cancelled) {
        EXPECT_EQ(plain->answer, c.answer);
    }
    EXPECT_EQ(boxes.size(), c.boxes);
}

// In ExpressionCancel the raised error is number 11 and PROGRAM() gives "oPlain.Click", in
// capitals OPLAIN.CLICK, so IIF yields 'CANCEL' and the click is broken off. A result that is no
// known code, such as 42, lets the program go on without a box. DO nowhere names a procedure that
// was not registered, so the command itself fails: one box appears, and the click still goes on.
INSTANTIATE_TEST_SUITE_P(
    Commands, ErrorCommandForms,
    ::testing::Values(
        CommandCase{"Statement", "do errlog with error()", false, kContinue, 0},
        CommandCase{"ExpressionCancel",
                    "IIF(ERROR() = 11 AND UPPER(PROGRAM()) == 'OPLAIN.CLICK', 'CANCEL', 'X')", true,
                    kContinue, 0},
        CommandCase{"ExpressionRetry", "'RETRY'", false, rt::Resolution::Retry, 0},
        CommandCase{"ExpressionContinue", "'CONTINUE'", false, kContinue, 0},
        CommandCase{"CloseFormGoesOn", "'CLOSEFORM'", false, kContinue, 0},
        CommandCase{"NotACodeGoesOn", "42", false, kContinue, 0},
        CommandCase{"FailingCommandShowsTheBox", "DO nowhere WITH ERROR()", false, kContinue, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
