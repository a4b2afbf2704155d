// Raising run-time errors: the error's contents, the order in which handlers
// are asked, the resolutions carried out at the failing call, and the try and
// event-loop scopes.
#include "platform/runtime/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/call_stack.h"
#include "platform/runtime/event_loop_scope.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Resolution;

// An object whose method runs; answers errors as told and records them.
struct Target : rt::ErrorTarget {
    // What has_error_code() reports; when false, errors pass this object by and on_error is not
    // called.
    bool code = true;
    std::function<Resolution(const rt::Error&)> answer = [](const rt::Error&) {
        return Resolution::Continue;
    };
    std::vector<rt::Error> seen;

    bool has_error_code() const override { return code; }
    Resolution on_error(const rt::Error& e) override {
        // Recorded before answering, so an error also counts when the answer throws.
        seen.push_back(e);
        return answer(e);
    }
};

// A platform call that fails a given number of times, then gives 42.
struct FlakyCall {
    int failures = 0;
    int calls = 0;
    std::variant<int, rt::Fault> operator()() {
        // The counter is compared before it is raised: with failures = 2 the first two calls fail,
        // the third gives 42 and calls ends at 3.
        if (calls++ < failures) return rt::Fault{rt::kErrFileInUse, "", "a.dbf"};
        return 42;
    }
};

class ErrorTest : public testing::Test {
protected:
    // The command, its runner and the default handler outlive a test, and the lambdas set by the
    // tests capture local variables. Clearing them keeps a later error from calling into a
    // finished test.
    void TearDown() override {
        rt::set_error_command("");
        rt::set_error_command_runner({});
        rt::set_default_error_handler({});
    }
};

TEST_F(ErrorTest, ErrorCarriesNumberDetailsFrameLineAndSource) {
    Target button;
    rt::MethodScope click(&button, "frmRepair.cmdStart.Click");
    rt::call_stack::note_statement("USE (path) EXCLUSIVE");
    rt::Fault fault{rt::kErrFileInUse, "", "a.dbf"};
    fault.work_area = 3;
    rt::Fault trigger{rt::kErrUserDefined, "trigger failed"};
    trigger.trigger = 2;
    // An attached fault becomes a further row of details(), after the row of the main one.
    fault.further.push_back(trigger);
    // The expected line is that of the raise, so the two statements must stay on adjacent lines.
    int line = __LINE__ + 1;
    rt::raise(fault);

    ASSERT_EQ(button.seen.size(), 1u);
    const rt::Error& e = button.seen[0];
    EXPECT_EQ(e.number, 3);
    EXPECT_EQ(e.message, "File \"a.dbf\" is in use.");
    EXPECT_EQ(e.method, "frmRepair.cmdStart.Click");
    EXPECT_EQ(e.line, line);
    EXPECT_EQ(e.source, "USE (path) EXCLUSIVE");
    EXPECT_FALSE(e.when.is_empty());

    // The columns checked are number, message, parameter, work area and trigger, in that order.
    // What a fault does not set is null: the first row has work area 3 and no trigger, the second
    // has trigger 2 and no work area.
    const auto details = e.details();
    ASSERT_EQ(details.size(), 2u);
    for (const auto& row : details) ASSERT_EQ(row.size(), 7u);
    const auto& first = details[0];
    EXPECT_EQ(first[0].type_letter(), 'N');
    EXPECT_EQ(first[0].as_number(), 3);
    EXPECT_EQ(first[1].as_text(), e.message);
    EXPECT_EQ(first[2].as_text(), "a.dbf");
    EXPECT_EQ(first[3].as_number(), 3);
    EXPECT_TRUE(first[4].is_null());
    EXPECT_TRUE(first[5].is_null());
    EXPECT_TRUE(first[6].is_null());
    const auto& second = details[1];
    EXPECT_EQ(second[0].as_number(), rt::kErrUserDefined);
    EXPECT_EQ(second[1].as_text(), "trigger failed");
    EXPECT_TRUE(second[2].is_null());
    EXPECT_TRUE(second[3].is_null());
    EXPECT_EQ(second[4].as_number(), 2);

    // The error stays available after raise has returned, though its handler has finished.
    std::optional<rt::Error> last = rt::last_error();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->number, 3);
    EXPECT_EQ(last->line, line);
}

TEST_F(ErrorTest, ErrorOutsideAnyFrameHasNoMethod) {
    std::optional<rt::Error> got;
    rt::set_default_error_handler([&](const rt::Error& e) {
        got = e;
        return Resolution::Continue;
    });
    rt::raise(rt::Fault{rt::kErrUserDefined, "own text"});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->method, "");
    EXPECT_EQ(got->message, "own text");
    EXPECT_EQ(got->source, "");
    // The line belongs to the raising call and not to a frame, so it is known here too.
    EXPECT_GT(got->line, 0);
}

TEST_F(ErrorTest, GuardedReportsTheLineOfItsCaller) {
    Target t;
    rt::MethodScope m(&t, "frm.Init");
    FlakyCall call{1};
    // As with raise, the line reported is where guarded is called, not a place inside guarded or
    // the callable. The call has to stay directly below this statement.
    int line = __LINE__ + 1;
    rt::guarded<int>(call);
    ASSERT_EQ(t.seen.size(), 1u);
    EXPECT_EQ(t.seen[0].line, line);
}

// Each resolution carried out at the failing call.
struct ResolutionCase {
    const char* name;
    Resolution answer;
    int failures;               // of the call before it succeeds; -1: always
    std::optional<int> result;  // of guarded, when it returns
    bool cancelled;
    // How often the platform call is expected to run, the successful attempt included.
    int calls;
};

void PrintTo(const ResolutionCase& c, std::ostream* os) {
    *os << c.name;
}

class ResolutionTest : public ErrorTest, public testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, IsCarriedOutAtTheFailingCall) {
    const ResolutionCase& c = GetParam();
    Target form;
    form.answer = [&](const rt::Error&) { return c.answer; };
    // 1 << 30 failures stand for a call that does not recover; the bound on retries is reached
    // long before.
    FlakyCall call{c.failures < 0 ? 1 << 30 : c.failures};
    // Stays empty both when guarded returns without a result and when it unwinds before the
    // assignment. next_statement_ran tells the two apart.
    std::optional<int> result;
    bool next_statement_ran = false;
    std::optional<rt::CancelUnwind> cancel = rt::run_catching_cancel([&] {
        rt::MethodScope m(&form, "frmRepair.Init");
        result = rt::guarded<int>(call);
        next_statement_ran = true;
    });
    EXPECT_EQ(cancel.has_value(), c.cancelled);
    EXPECT_EQ(next_statement_ran, !c.cancelled);
    if (cancel) {
        // An empty target names no program, so the unwinding is meant for the event loop.
        EXPECT_EQ(cancel->target, "");
    }
    EXPECT_EQ(result, c.result);
    // The count is read from the caller's own object, so guarded has to run that object and not a
    // copy.
    EXPECT_EQ(call.calls, c.calls);
    // The handler is asked once for each failed attempt. With two failures and Retry there are
    // three calls and two errors; when the call keeps failing, every call is also an error.
    EXPECT_EQ(static_cast<int>(form.seen.size()), c.failures < 0 ? c.calls : c.failures);
}

// max_retries() counts the repeats, so with the first attempt the call runs once more than that
// before Retry turns into a cancel. Cancel and CloseForm both unwind, and the statement after the
// call is not reached.
INSTANTIATE_TEST_SUITE_P(
    All, ResolutionTest,
    testing::Values(
        ResolutionCase{"ContinueGivesTheNeutralResult", Resolution::Continue, 1, std::nullopt,
                       false, 1},
        ResolutionCase{"RetryRunsTheCallAgain", Resolution::Retry, 2, 42, false, 3},
        ResolutionCase{"RetryStopsAtItsBoundAsCancel", Resolution::Retry, -1, std::nullopt, true,
                       rt::max_retries() + 1},
        ResolutionCase{"CancelUnwindsToTheEventLoop", Resolution::Cancel, 1, std::nullopt, true, 1},
        ResolutionCase{"CloseFormUnwindsAsCancel", Resolution::CloseForm, 1, std::nullopt, true, 1},
        ResolutionCase{"NoFailureAsksNobody", Resolution::Cancel, 0, 42, false, 1}),
    test_cases::by_name);

TEST_F(ErrorTest, HandlerCancelsToANamedLevel) {
    Target form;
    // The handler may throw the unwinding itself in place of returning a resolution. The name
    // matches the program "dbf_load" regardless of case.
    form.answer = [](const rt::Error&) -> Resolution { throw rt::CancelUnwind{"DBF_LOAD"}; };
    bool after_inner = false;
    std::optional<bool> inner;
    bool outer = rt::run_program("REPAIR", [&] {
        inner = rt::run_program("dbf_load", [&] {
            rt::MethodScope m(&form, "frmRepair.Init");
            rt::raise(rt::Fault{rt::kErrNotATable});
            ADD_FAILURE() << "went on after cancel";
        });
        after_inner = true;
    });
    // The named program ends and reports false, while its caller goes on with the next statement
    // and completes normally. The optional would be empty if the inner run_program had not
    // returned.
    EXPECT_EQ(inner, false);
    EXPECT_TRUE(after_inner);
    EXPECT_TRUE(outer);
}

TEST_F(ErrorTest, TryScopeThrowsRuntimeErrorAndNests) {
    Target form;
    rt::MethodScope m(&form, "frmRepair.Init");
    // Tells whether the raise ended in an exception. False means that raise returned in the usual
    // way, after the form had been asked.
    auto throws = [] {
        try {
            rt::raise(rt::Fault{rt::kErrAliasNotFound, "", "ctest"});
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::kErrAliasNotFound);
            EXPECT_STREQ(e.what(), "Alias \"ctest\" is not found.");
            EXPECT_EQ(e.error().method, "frmRepair.Init");
            return true;
        }
        return false;
    };
    {
        rt::TryScope outer;
        {
            rt::TryScope inner;
            EXPECT_TRUE(throws());
        }
        // Closing the inner scope must not switch off the outer one, which a plain on/off flag
        // would do.
        EXPECT_TRUE(throws());
        {
            rt::EventLoopScope loop;  // code run by a nested loop cannot reach this catch
            EXPECT_FALSE(throws());
        }
        EXPECT_TRUE(throws());
    }
    EXPECT_FALSE(throws());
    // Just the raise inside the nested loop and the one after both scopes reached the form; the
    // three caught ones passed it by.
    EXPECT_EQ(form.seen.size(), 2u);
}

// Which handler answers, innermost first.
struct RoutingCase {
    const char* name;
    bool try_scope;
    int target;  // 0 none, 1 without error code, 2 with error code
    const char* command;
    // Whether a runner is installed. A command without one cannot be run, and the error moves on
    // to the box.
    bool runner;
    bool box;
    const char* answered_by;  // "try", "target", "command", "box" or "" for nobody
};

void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutingTest : public ErrorTest, public testing::WithParamInterface<RoutingCase> {};

TEST_P(RoutingTest, AsksTheInnermostHandler) {
    const RoutingCase& c = GetParam();
    std::string answered_by;
    Target target;
    target.code = c.target == 2;
    target.answer = [&](const rt::Error&) {
        answered_by = "target";
        return Resolution::Continue;
    };
    rt::set_error_command(c.command);
    if (c.runner)
        rt::set_error_command_runner([&](const std::string& command, const rt::Error& e) {
            EXPECT_EQ(command, c.command);
            EXPECT_EQ(e.number, rt::kErrVariableNotFound);
            answered_by = "command";
            return Resolution::Continue;
        });
    if (c.box)
        rt::set_default_error_handler([&](const rt::Error&) {
            answered_by = "box";
            return Resolution::Continue;
        });
    // The scopes are optional so that a row can leave them out. They are declared from the
    // outermost inwards and destroyed in reverse, which keeps the nesting of the frames intact.
    std::optional<rt::MethodScope> method;
    if (c.target) method.emplace(&target, "frm.txt.Valid");
    rt::ProgramScope proc("helper");  // a program called by the method still routes to it
    std::optional<rt::TryScope> scope;
    if (c.try_scope) scope.emplace();
    try {
        // With a try scope raise throws before the comparison is made. In the other rows it
        // returns Continue, even when nobody answers.
        EXPECT_EQ(rt::raise(rt::Fault{rt::kErrVariableNotFound}), Resolution::Continue);
    } catch (const rt::RuntimeError&) {
        answered_by = "try";
    }
    EXPECT_EQ(answered_by, c.answered_by);
}

// The rows go down the order of asking: try scope, target with error code, command, box. Each
// leaves the later handlers installed where it can, to show that they are not reached. A command
// whose first character after blanks is * drops the error without asking the runner or the box.
INSTANTIATE_TEST_SUITE_P(
    All, RoutingTest,
    testing::Values(
        RoutingCase{"TryScopeFirst", true, 2, "do_error()", true, true, "try"},
        RoutingCase{"ThenTheTarget", false, 2, "do_error()", true, true, "target"},
        RoutingCase{"TargetWithoutCodeIsPassed", false, 1, "do_error()", true, true, "command"},
        RoutingCase{"ThenTheCommand", false, 0, "do_error()", true, true, "command"},
        RoutingCase{"CommandThatCannotRunGoesToTheBox", false, 0, "do_error()", false, true, "box"},
        RoutingCase{"StarCommandIgnoresAll", false, 0, "*", true, true, ""},
        RoutingCase{"StarCommandAfterBlanks", false, 0, "  * ignore", true, true, ""},
        RoutingCase{"ThenTheBox", false, 0, "", true, true, "box"},
        RoutingCase{"NobodyContinues", false, 0, "", false, false, ""}),
    test_cases::by_name);

TEST_F(ErrorTest, ErrorInsideOnErrorSkipsToTheCommand) {
    Target form;
    std::vector<int> commanded;
    rt::set_error_command("do_error()");
    rt::set_error_command_runner([&](const std::string&, const rt::Error& e) {
        commanded.push_back(e.number);
        return Resolution::Continue;
    });
    form.answer = [](const rt::Error&) {
        // Raised while the form is still answering, so the form is passed over and the command
        // gets this error. Otherwise on_error would call itself without end.
        rt::raise(rt::Fault{rt::kErrVariableNotFound, "", "oerror"});
        return Resolution::Retry;
    };
    rt::MethodScope m(&form, "frm.Init");
    // The outer error keeps the answer of the form, not that of the command. raise just hands
    // Retry back to its caller; guarded is what repeats a call.
    EXPECT_EQ(rt::raise(rt::Fault{rt::kErrInvalidArgument}), Resolution::Retry);
    EXPECT_EQ(form.seen.size(), 1u);
    EXPECT_EQ(commanded, std::vector<int>{rt::kErrVariableNotFound});
    // The target handles its next error again.
    rt::raise(rt::Fault{rt::kErrInvalidArgument});
    EXPECT_EQ(form.seen.size(), 2u);
}

TEST_F(ErrorTest, ACommandTheRunnerCannotRunGoesToTheBox) {
    std::vector<std::string> asked;
    rt::set_error_command("DO nowhere");
    rt::set_error_command_runner(
        [&](const std::string&, const rt::Error&) -> std::optional<Resolution> {
            asked.push_back("command");
            // No value means that the runner could not run the command, which differs from running
            // it and answering Continue. The box is then asked, and its answer is what raise
            // returns.
            return std::nullopt;
        });
    rt::set_default_error_handler([&](const rt::Error&) {
        asked.push_back("box");
        return Resolution::Retry;
    });
    EXPECT_EQ(rt::raise(rt::Fault{rt::kErrInvalidArgument}), Resolution::Retry);
    EXPECT_EQ(asked, (std::vector<std::string>{"command", "box"}));
}

TEST_F(ErrorTest, ErrorInsideTheCommandGoesToTheBoxAndInsideTheBoxContinues) {
    std::vector<std::string> asked;
    rt::set_error_command("do_error()");
    rt::set_error_command_runner([&](const std::string&, const rt::Error& e) {
        asked.push_back("command " + std::to_string(e.number));
        rt::raise(rt::Fault{rt::kErrSyntax});
        return Resolution::Continue;
    });
    rt::set_default_error_handler([&](const rt::Error& e) {
        asked.push_back("box " + std::to_string(e.number));
        rt::raise(rt::Fault{rt::kErrDataTypeMismatch});
        return Resolution::Continue;
    });
    rt::raise(rt::Fault{rt::kErrInvalidArgument});
    // Error 11 goes to the command, whose own error 10 goes to the box. The error raised in the
    // box finds nobody left and continues. Two entries prove that neither handler was entered
    // again while it was running.
    EXPECT_EQ(asked, (std::vector<std::string>{"command 11", "box 10"}));
    // The last error is the one raised latest, the innermost, and not the one that started the
    // chain.
    EXPECT_EQ(rt::last_error()->number, rt::kErrDataTypeMismatch);
}

TEST_F(ErrorTest, ErrorCommandIsKept) {
    rt::set_error_command("* ignore");
    EXPECT_EQ(rt::error_command(), "* ignore");
    rt::set_error_command("");
    EXPECT_EQ(rt::error_command(), "");
}

// Whatever is thrown ends as a cancel and does not leave the function. A CancelUnwind keeps its
// target, while a standard exception gives an empty one. Even a thrown int is caught, which a
// handler for std::exception alone would miss.
TEST(RunCatchingCancel, NoExceptionLeavesTheEvent) {
    EXPECT_EQ(rt::run_catching_cancel([] {}), std::nullopt);
    auto cancel = rt::run_catching_cancel([] { throw rt::CancelUnwind{"REPAIR"}; });
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->target, "REPAIR");
    cancel = rt::run_catching_cancel([] { throw std::logic_error("broken"); });
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->target, "");
    cancel = rt::run_catching_cancel([] { throw 7; });
    EXPECT_TRUE(cancel);
}

TEST(StandardMessage, TextsWithAndWithoutTheParameter) {
    struct Case {
        int number;
        const char* parameter;
        const char* text;
    };
    // Some texts have a second form that includes the parameter, as 1 and 56 do; 11 has one form
    // and ignores it. A number without a text still gives a sentence that shows the number.
    for (const Case& c : {
             Case{1, "", "File does not exist."},
             Case{1, "x.fpt", "File \"x.fpt\" does not exist."},
             Case{3, "a.dbf", "File \"a.dbf\" is in use."},
             Case{11, "", "Function argument value, type, or count is invalid."},
             Case{11, "ignored", "Function argument value, type, or count is invalid."},
             Case{56, "", "Not enough disk space."},
             Case{56, "b.dbf", "Not enough disk space for \"b.dbf\"."},
             Case{114, "",
                  "Index does not match the table. Delete the index file and re-create the "
                  "index."},
             Case{1426, "", "OLE error: the assignment failed."},
             Case{1426, "no such member", "OLE error: the assignment failed (no such member)."},
             Case{rt::kErrCantSetFocus, "",
                  "Focus cannot be moved while a validation handler is running."},
             Case{9999, "", "Unknown error 9999."},
         }) {
        EXPECT_EQ(rt::standard_message(c.number, c.parameter), c.text) << c.number;
    }
}

TEST(StandardMessage, EveryNumberThePlatformRaisesHasItsText) {
    for (int n :
         {1,  3,  9,   10,  11,  12,  13,   15,   19,   20,   26,   31,   36,   39,   41,
          52, 56, 107, 108, 114, 232, 1098, 1141, 1426, 1581, 1683, 1705, 1707, 2012, 2091}) {
        std::string text = rt::standard_message(n);
        // The fallback text also ends with a full stop, so the check of the last character would
        // not notice a missing entry.
        EXPECT_EQ(text.find("Unknown"), std::string::npos) << n;
        // Braces or an @ in the result would mean that a piece of the message template was left
        // unfilled when no parameter was given.
        EXPECT_EQ(text.find_first_of("{}@"), std::string::npos) << n;
        EXPECT_EQ(text.back(), '.') << n;
    }
}

}  // namespace
