// The orderly end: whom it asks, what it marks, and when it forces the end.
#include "baseclasslib/quitapp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "baseclasslib/jtmrquit.h"
#include "platform/runtime/call_stack.h"
#include "tests/class/basedat/closing_fixture.h"

namespace {

using baseclasslib::jtmrquit;
using baseclasslib::quitapp;
using rt::Value;

constexpr const char* kShort = "Wollen Sie Praxis Plus wirklich beenden?";
constexpr const char* kLong =
    "Wollen Sie Praxis Plus wirklich beenden?\rACHTUNG!\rUnter Umständen werden Eingaben der "
    "aktuellen\rBildschirmmaske nicht abgespeichert!";
constexpr const char* kNoEnd =
    "Applikation sollte nicht beendet werden, Fehler möglich!\rSchließen Sie zuerst die "
    "aktuellen Fenster!\rTrotzdem beenden?";

// Gives quitapp an application object with lprogende at false and a program name. quitapp either
// refuses and leaves lprogende false, or marks the end and puts a jtmrquit on the screen; these
// tests look at that state without letting the timer tick.
class QuitApp : public closing_test::ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        app = host_object("oapp");
        app->add_property("lprogende", Value(false));
        auto cnf = host_object("oappcnf");
        cnf->add_property("cappnamelong", Value("  Praxis Plus  "));
    }
    jtmrquit* quit_timer() { return dynamic_cast<jtmrquit*>(screen().member("JTMRQUIT")); }
    std::shared_ptr<proclib::HostObject> app;
};

// One call of quitapp: the state before it, the boxes expected and the state after. The defaults
// describe the usual outcome, one open form, no box and an end with gnabbruch at 1, so a case
// names just what differs.
struct QuitCase {
    const char* name;
    std::optional<Value> argument;   // nullopt: none passed
    std::optional<Value> gnabbruch;  // nullopt: missing
    bool gquitnoask = false;
    bool lnoend = false;
    int forms = 1;
    bool service = false;
    // The boxes in order with their answers: text, type, title.
    std::vector<std::pair<std::string, int>> boxes = {};
    bool ends = true;
    double gnabbruch_after = 1;
};

// GoogleTest finds this by its name when a case fails and prints the case's name in place of its
// raw bytes.
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitAppCases : public QuitApp, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAppCases, AsksAsTheLevelAndTheStateSayAndEndsOrGoesOn) {
    const QuitCase& c = GetParam();
    // Declared only when given, because a missing gnabbruch is a case of its own: the program ends
    // unasked and the variable exists afterwards with the value 1.
    if (c.gnabbruch) rt::variables().declare_public("gnabbruch", *c.gnabbruch);
    if (c.gquitnoask) rt::variables().declare_public("gquitnoask", Value(true));
    app->add_property("lnoend", Value(c.lnoend));
    screen().add_property("lIsService", Value(c.service));
    screen().set_property("lIsService", Value(c.service));
    for (int i = 0; i < c.forms; ++i) open_form("frm" + std::to_string(i));
    // Boxes are expected in table order. The text decides the rest: the kNoEnd question has its
    // own type and title, and both kinds wait 30000.
    for (const auto& [text, answer] : c.boxes) {
        bool noend = text == kNoEnd;
        responder.expect_box(text, noend ? 4148 : 4132, noend ? "Ende" : "Programmende", 30000)
            .answer(answer);
    }

    // No argument and false are separate cases: the first must go through the call without
    // parameters, though the timer holds false in nnoask for both.
    c.argument ? quitapp(*c.argument) : quitapp();

    EXPECT_TRUE(responder.verify());
    EXPECT_EQ(screen_value("ncancel").as_number(), c.ends ? 1 : 0);
    EXPECT_EQ(variable("gnabbruch")->as_number(), c.gnabbruch_after);
    EXPECT_EQ(app->get_property("lprogende").as_logical(), c.ends);
    jtmrquit* timer = quit_timer();
    ASSERT_EQ(timer != nullptr, c.ends);
    if (timer) {
        EXPECT_TRUE(timer->enabled());
        EXPECT_EQ(timer->number(ui::Prop::Interval), 500);
        EXPECT_EQ(shown(timer->get_property("nnoask")), shown(c.argument.value_or(Value(false))));
    }
    EXPECT_EQ(quits, 0);
}

// A timed-out box answers -1 and counts as no, so an unattended question does not end the program.
constexpr int kYes = 6, kNo = 7, kTimedOut = -1;

// Level 0, a logical or no argument ends without the usual question. Level 1 asks the short one;
// level 2 asks the long one with two forms open and the short one with one. The question is
// dropped in service mode, with gquitnoask set, and when gnabbruch is missing, -1 or already 1.
// lnoend puts its own question first, even at level 0, and a yes there still leaves the level 1
// question to come: NoEndThenAsked expects both. In service mode lnoend refuses without asking.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuitAppCases,
    ::testing::Values(
        QuitCase{.name = "NoArgument", .argument = std::nullopt, .gnabbruch = Value(0)},
        QuitCase{.name = "True", .argument = Value(true), .gnabbruch = Value(0)},
        QuitCase{.name = "False", .argument = Value(false), .gnabbruch = Value(0)},
        QuitCase{.name = "ShortYes",
                 .argument = Value(1),
                 .gnabbruch = Value(0),
                 .boxes = {{kShort, kYes}}},
        QuitCase{.name = "ShortNo",
                 .argument = Value(1),
                 .gnabbruch = Value(0),
                 .boxes = {{kShort, kNo}},
                 .ends = false,
                 .gnabbruch_after = 0},
        QuitCase{.name = "TimedOutIsNo",
                 .argument = Value(1),
                 .gnabbruch = Value(0),
                 .boxes = {{kShort, kTimedOut}},
                 .ends = false,
                 .gnabbruch_after = 0},
        QuitCase{.name = "ServiceModeEnds",
                 .argument = Value(1),
                 .gnabbruch = Value(0),
                 .service = true},
        QuitCase{.name = "LongWithTwoForms",
                 .argument = Value(2),
                 .gnabbruch = Value(0),
                 .forms = 2,
                 .boxes = {{kLong, kYes}}},
        QuitCase{.name = "ShortWithOneForm",
                 .argument = Value(2),
                 .gnabbruch = Value(0),
                 .boxes = {{kShort, kYes}}},
        QuitCase{.name = "OneAsksOnlyTheShortOne",
                 .argument = Value(1),
                 .gnabbruch = Value(0),
                 .forms = 2,
                 .boxes = {{kShort, kYes}}},
        QuitCase{.name = "MissingGnabbruch", .argument = Value(1), .gnabbruch = std::nullopt},
        QuitCase{.name = "UnsetGnabbruch", .argument = Value(2), .gnabbruch = Value(-1)},
        QuitCase{.name = "EndingAlready", .argument = Value(1), .gnabbruch = Value(1)},
        QuitCase{.name = "NoAskByTheHost",
                 .argument = Value(2),
                 .gnabbruch = Value(0),
                 .gquitnoask = true,
                 .forms = 2},
        QuitCase{.name = "NoEndYes",
                 .argument = Value(0),
                 .gnabbruch = Value(0),
                 .lnoend = true,
                 .boxes = {{kNoEnd, kYes}}},
        QuitCase{.name = "NoEndThenAsked",
                 .argument = Value(1),
                 .gnabbruch = Value(0),
                 .lnoend = true,
                 .boxes = {{kNoEnd, kYes}, {kShort, kYes}}},
        QuitCase{.name = "NoEndNo",
                 .argument = Value(0),
                 .gnabbruch = Value(0),
                 .lnoend = true,
                 .boxes = {{kNoEnd, kNo}},
                 .ends = false,
                 .gnabbruch_after = 0},
        QuitCase{.name = "NoEndTimedOut",
                 .argument = Value(0),
                 .gnabbruch = Value(0),
                 .lnoend = true,
                 .boxes = {{kNoEnd, kTimedOut}},
                 .ends = false,
                 .gnabbruch_after = 0},
        QuitCase{.name = "NoEndInServiceMode",
                 .argument = Value(true),
                 .gnabbruch = Value(0),
                 .lnoend = true,
                 .service = true,
                 .ends = false,
                 .gnabbruch_after = 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuitApp, WithoutALongNameTheQuestionNamesTheProgram) {
    // Installing null takes the configuration object away, so there is no long name and the
    // question falls back to "das Programm".
    proclib::host::install("oappcnf", nullptr);
    rt::variables().declare_public("gnabbruch", Value(0));
    responder.expect_box("Wollen Sie das Programm wirklich beenden?", 4132, "Programmende", 30000)
        .answer(kYes);
    quitapp(Value(1));
    EXPECT_TRUE(responder.verify());
}

TEST_F(QuitApp, ASecondCallForcesTheEnd) {
    quitapp(Value(0));
    ASSERT_NE(quit_timer(), nullptr);
    EXPECT_EQ(quits, 0);
    // The first call set ncancel to 1, so the second does not start over: it quits at once with
    // 10, without waiting for a tick.
    quitapp(Value(0));
    EXPECT_EQ(quits, 10);
    EXPECT_EQ(screen_value("ncancel").as_number(), 1);
    EXPECT_EQ(rt::error_command(), "*");
    EXPECT_TRUE(ui::has_shutdown_handler());
}

TEST_F(QuitApp, WithoutTheApplicationObjectTheRunTimeQuitsAtOnce) {
    // With no oapp there is no timer to do the closing. quits is 1 here, against 10 for a forced
    // end, and the shutdown handler left installed quits once more, which makes 2.
    proclib::host::install("oapp", nullptr);
    rt::variables().declare_public("gnabbruch", Value(0));
    responder.expect_box(kShort, 4132, "Programmende", 30000).answer(kYes);
    quitapp(Value(1));
    EXPECT_TRUE(responder.verify());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(quit_timer(), nullptr);
    EXPECT_EQ(rt::error_command(), "*");
    ASSERT_TRUE(ui::has_shutdown_handler());
    ui::run_shutdown_handler();
    EXPECT_EQ(quits, 2);
}

TEST_F(QuitApp, ACallWhileTheTimerRunsReplacesItWithAskingLevelOne) {
    quitapp(Value(0));
    set_screen("ncancel", Value(0));  // as a host that let the end be asked again
    // Held so that the first timer can still be asked after it is replaced. No answer is prepared
    // for the second call, as the first left gnabbruch at 1, which ends unasked; level 2 is stored
    // as 1 in nnoask.
    std::shared_ptr<ui::Object> first = screen().objects().back();
    quitapp(Value(2));
    jtmrquit* second = quit_timer();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->released());
    EXPECT_EQ(shown(second->get_property("nnoask")), shown(Value(1)));
    EXPECT_EQ(screen().objects().size(), 1u);
}

TEST_F(QuitApp, LogsItsCallersOutermostFirst) {
    // The scopes stack up as start, menu, frmmain.cmdende.click, ende. Both kinds of log line show
    // four names: quitapp's ends with itself and drops start; quit_all's is one level deeper and
    // so drops menu as well. The first joins with "_", the second with "/".
    rt::ProgramScope a("start"), b("menu"), c("frmmain.cmdende.click"), d("ende");
    quitapp(Value(0));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0],
              (Logged{"Aufruf quitapp!Aufruf von: menu_frmmain.cmdende.click_ende_quitapp", -9}));
    quitapp(Value(0));
    EXPECT_EQ(log[1],
              (Logged{"Aufruf quitapp!Aufruf von: menu_frmmain.cmdende.click_ende_quitapp", -9}));
    EXPECT_EQ(
        log[2],
        (Logged{"Aufruf quit_all! Aufruf von: frmmain.cmdende.click/ende/quitapp/quit_all", -9}));
}

TEST_F(QuitApp, AFailingLogProcedureIsPassedOver) {
    proclib::host::set_log_procedure(
        [](const std::string&, int) { throw std::runtime_error("log"); });
    quitapp(Value(0));
    EXPECT_NE(quit_timer(), nullptr);
}

}  // namespace
