// The start login over fake host objects: the login answers in turn with
// and without a required login, each box through the test responder, the
// flags set on oapp, the arguments of set_user and the administrator lock.
#include "proclib/start_login.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/ui/toolkit.h"
#include "proclib/host_objects.h"
#include "tests/proclib/box_recorder.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// Recorded boxes are compared whole with this request, so a change to the text, the type, the
// title or the timeout of the box fails these tests.
const ui::BoxRequest kLoginFailed{"Loginfehler!\rProgrammstart nicht möglich!", 4112,
                                  "Lumerix Praxis", 5000};
// Expected when the login succeeds but the lock is on and is_right answers false. The two literals
// join into one text, in which only the \r parts the lines.
const ui::BoxRequest kLocked{
    "Achtung! System vom Systemadministrator gesperrt!\rSie haben nicht die Rechte das Programm "
    "trotzdem zu starten!",
    48, "Lumerix Praxis", 30000};

// Puts three fake host objects where applogin looks for oappcnf, ouser and oapp. A test sets
// answers, has_admstart or a property first, calls applogin, then reads the recorded calls, the
// boxes and the two flags. The fakes capture this, so they must not be called once the fixture is
// gone; TearDown takes them out of the host.
class StartLogin : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable is shared by the whole process, so a lock set by one test would otherwise
        // reach the next.
        rt::variables().release("gnstartoption");
        config->add_property("ldologin", Value(true));
        config->add_property("cappnamelong", Value("Lumerix Praxis"));
        // Each call takes the next prepared answer. Once the queue is empty the answer is 0, a
        // failed attempt, so a surplus call shows up in login_calls instead of reading from an
        // empty deque.
        user->define("login", [this](const std::vector<Value>& args) {
            login_calls.push_back(args);
            const Value answer = answers.empty() ? Value(0) : answers.front();
            if (!answers.empty()) answers.pop_front();
            return answer;
        });
        user->define("set_user", [this](const std::vector<Value>& args) {
            set_user_calls.push_back(args);
            return Value(true);
        });
        user->define("is_right", [this](const std::vector<Value>& args) {
            is_right_calls.push_back(args);
            return Value(has_admstart);
        });
        // Both flags start false, so a true seen later was set by applogin.
        app->add_property("lprogende", Value(false));
        app->add_property("ladminstop", Value(false));
        proclib::host::install(proclib::host::kAppConfig, config);
        proclib::host::install(proclib::host::kUser, user);
        proclib::host::install(proclib::host::kApp, app);
    }
    void TearDown() override {
        proclib::host::remove_all();
        rt::variables().release("gnstartoption");
    }

    bool flag(const char* name) const { return app->get_property(name).as_logical(); }

    std::shared_ptr<proclib::HostObject> config = std::make_shared<proclib::HostObject>("oappcnf");
    std::shared_ptr<proclib::HostObject> user = std::make_shared<proclib::HostObject>("ouser");
    std::shared_ptr<proclib::HostObject> app = std::make_shared<proclib::HostObject>("oapp");
    // Answers of ouser.login in the order of the attempts; a test fills it before calling
    // applogin.
    std::deque<Value> answers;
    // The answer of every is_right call. It is true by default, so a test of the lock's refusal
    // has to turn it off.
    bool has_admstart = true;
    std::vector<std::vector<Value>> login_calls, set_user_calls, is_right_calls;
    proclib_test::BoxRecorder boxes;
};

// One row of the login table: what ouser.login answers in turn, and the result, attempts and
// failure boxes that must follow. The program is to end exactly when result is false.
struct LoginCase {
    const char* name;
    std::vector<Value> answers;
    bool result;
    size_t logins;  // calls of ouser.login
    size_t failed_boxes;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginAnswers : public StartLogin, public ::testing::WithParamInterface<LoginCase> {};

// Runs with ldologin true and no start option declared, so the outcome depends on the login
// answers alone.
TEST_P(LoginAnswers, GiveTheResultTheBoxesAndTheEndFlag) {
    const LoginCase& c = GetParam();
    answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(proclib::applogin(Value("KASSE")), c.result);
    // An ASSERT, because the loop below would check nothing if no call had been recorded.
    ASSERT_EQ(login_calls.size(), c.logins);
    for (const auto& args : login_calls)
        EXPECT_EQ(args, (std::vector<Value>{Value("KASSE"), Value(true), Value(true)}));
    // Builds failed_boxes copies of the same request, so the check covers the number of boxes and
    // the content of each; with 0 the list must be empty.
    EXPECT_EQ(boxes.boxes, std::vector<ui::BoxRequest>(c.failed_boxes, kLoginFailed));
    EXPECT_EQ(flag("lprogende"), !c.result);
    EXPECT_FALSE(flag("ladminstop"));
    EXPECT_TRUE(set_user_calls.empty());
    // SetUp released the variable, so this 0 is not left over from another test.
    EXPECT_EQ(rt::variables().get("gnstartoption"), Value(0));
}

// An answer of 0 or false allows another try, up to three in all, and each failure shows a box.
// With 0, 0, 1 that makes three logins and two boxes. -1 ends at once: the 1 queued behind it must
// stay unused. The answer 2 counts as success just as 1 does.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginAnswers,
    ::testing::Values(
        LoginCase{"TwoFailuresThenSuccess", {Value(0), Value(0), Value(1)}, true, 3, 2},
        LoginCase{"ThreeFailures", {Value(0), Value(0), Value(0)}, false, 3, 3},
        LoginCase{"CancelledAtOnce", {Value(-1), Value(1)}, false, 1, 1},
        LoginCase{"LogicalTrue", {Value(true)}, true, 1, 0},
        LoginCase{"LogicalFalse", {Value(false), Value(false), Value(false)}, false, 3, 3},
        LoginCase{"SecondAttemptSucceeds", {Value(0), Value(2)}, true, 2, 1}),
    test_cases::by_name);

TEST_F(StartLogin, WithoutLoginTheUnattendedUserIsMadeCurrentAndAPendingKeyTaken) {
    config->set_property("ldologin", Value(false));
    // Qt needs its application object before a widget is made.
    ui::ensure_toolkit();
    QLineEdit edit;
    edit.show();
    // The event queue takes ownership of the posted event, so it is created with new and not
    // deleted here. It waits in the queue until events are handled, which makes it the pending key
    // when applogin starts.
    QCoreApplication::postEvent(&edit,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));

    EXPECT_TRUE(proclib::applogin());
    EXPECT_TRUE(login_calls.empty());
    ASSERT_EQ(set_user_calls.size(), 1u);
    // The whole default row of eleven arguments, in order. Index 6, here ADMIN, is the entry the
    // next test replaces.
    EXPECT_EQ(set_user_calls[0],
              (std::vector<Value>{Value("SYS"), Value("Sysadmin"), Value(""), Value("Sysadmin"),
                                  Value(true), Value(""), Value("ADMIN"), Value(1),
                                  Value("Sysadmin"), Value(""), Value("")}));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(flag("lprogende"));
    // The key must not have arrived in the field by the time applogin returns.
    EXPECT_EQ(edit.text(), "");
}

TEST_F(StartLogin, AnInstallationMayGiveTheUnattendedStartAnotherUser) {
    config->set_property("ldologin", Value(false));
    // unattended_user gives access to a shared list, so this has to be a copy and not a reference.
    // It is put back before the ASSERT, whose early return would otherwise leave GAST for later
    // tests.
    const std::vector<Value> saved = proclib::unattended_user();
    proclib::unattended_user()[6] = Value("GAST");
    EXPECT_TRUE(proclib::applogin());
    proclib::unattended_user() = saved;
    ASSERT_EQ(set_user_calls.size(), 1u);
    EXPECT_EQ(set_user_calls[0][6], Value("GAST"));
}

// The login itself succeeds here, so the false result, the box and the end flag come from the lock
// alone.
TEST_F(StartLogin, TheLockRefusesAUserWithoutTheRight) {
    rt::variables().declare_public("gnstartoption", Value(1));
    answers = {Value(1)};
    has_admstart = false;
    EXPECT_FALSE(proclib::applogin());
    ASSERT_EQ(is_right_calls.size(), 1u);
    EXPECT_EQ(is_right_calls[0],
              (std::vector<Value>{Value("ADMSTART"), Value(""), Value(true), Value(true)}));
    EXPECT_EQ(boxes.boxes, std::vector<ui::BoxRequest>{kLocked});
    EXPECT_TRUE(flag("lprogende"));
    EXPECT_FALSE(flag("ladminstop"));
}

// Same lock and login as in the refusal, but has_admstart keeps its default of true. The start
// then goes on without a box, and ladminstop is the one flag raised.
TEST_F(StartLogin, TheLockLetsTheAdministratorStartAndMarksHisMachine) {
    rt::variables().declare_public("gnstartoption", Value(1));
    answers = {Value(1)};
    EXPECT_TRUE(proclib::applogin());
    EXPECT_EQ(is_right_calls.size(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(flag("lprogende"));
    EXPECT_TRUE(flag("ladminstop"));
}

// The lock is on, yet a login ended by -1 must be refused before is_right is asked, so only the
// failure box appears.
TEST_F(StartLogin, AFailedLoginNeverAsksForTheLock) {
    rt::variables().declare_public("gnstartoption", Value(1));
    answers = {Value(-1)};
    EXPECT_FALSE(proclib::applogin());
    EXPECT_TRUE(is_right_calls.empty());
    EXPECT_EQ(boxes.boxes, std::vector<ui::BoxRequest>{kLoginFailed});
}

TEST_F(StartLogin, TheBoxesShowInServiceModeToo) {
    ui::main_window().set_property("lIsService", true);
    answers = {Value(-1)};
    EXPECT_FALSE(proclib::applogin());
    EXPECT_EQ(boxes.boxes, std::vector<ui::BoxRequest>{kLoginFailed});
    // The main window outlives the test, so the property is reset. The checks above are EXPECTs,
    // which let a failing test still get here.
    ui::main_window().set_property("lIsService", false);
}

TEST_F(StartLogin, AMissingHostObjectRaisesItsName) {
    proclib::host::install(proclib::host::kAppConfig, nullptr);
    // error_of turns a raised error into an optional, and the ASSERT guards the dereferences that
    // follow.
    std::optional<rt::Error> e = rt::error_of([] { proclib::applogin(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, rt::kErrVariableNotFound);
    EXPECT_NE(e->message.find("oappcnf"), std::string::npos) << e->message;

    // The configuration has to be back before the second half, or its absence would raise again.
    // The failed login then needs oapp for the end flag, and that object is now the one absent.
    proclib::host::install(proclib::host::kAppConfig, config);
    proclib::host::install(proclib::host::kApp, nullptr);
    answers = {Value(-1)};
    e = rt::error_of([] { proclib::applogin(); });
    ASSERT_TRUE(e);
    EXPECT_NE(e->message.find("oapp"), std::string::npos) << e->message;
}

}  // namespace
