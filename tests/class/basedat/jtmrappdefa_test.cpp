// The time-out reset: one form closed per tick five seconds apart, the passes,
// and then either the restored environment or the program marked as ending.
#include "class/basedat/jtmrappdefa.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/procedures.h"
#include "platform/table/session.h"
#include "platform/ui/status_text.h"
#include "tests/class/basedat/closing_fixture.h"

namespace {

using rt::Value;

// Prepares the state of a running time-out, with the flags set the way the reset must change them,
// and notes the calls to the application in the order they come. The tests then open forms, enable
// the timer with start() and move the clock tick by tick.
class ResetTimer : public closing_test::ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        app = host_object("oapp", {"envir_rest", "setkey"});
        // The flags start opposite to what a finished run leaves: listimeout and lisdatainteg must
        // become false, and lprogende becomes true only if forms remain.
        app->add_property("lprogende", Value(false));
        app->add_property("listimeout", Value(true));
        data = host_object("odata");
        data->add_property("lisdatainteg", Value(true));
        host_object("oconfig")->add_property("nisconfirm", Value(1));
        host_object("oappcnf")->add_property("cappnamelong", Value("Praxis"));
        rt::procedures().add("quitapp", [this](rt::Arguments& a) {
            calls.push_back("quitapp(" + rt::canonical_text(a[0]) + ")");
            return Value(true);
        });
        // A known text, because a complete reset empties the status line and an incomplete one
        // leaves it.
        ui::set_status_text("Bereit");
        screen().add_object<basedat::jtmrappdefa>("jtmrappdefa1");
        // The object just added is the last one on the screen. A shared pointer is kept because
        // the timer releases itself and the tests still ask it released() afterwards.
        timer = screen().objects().back();
    }
    void TearDown() override {
        rt::procedures().remove("quitapp");
        ClosingTest::TearDown();
    }
    // The number of quit requests is not reset between tests, so it is noted before the timer can
    // run.
    void start() {
        loops_before = ui::quit_requests();
        timer->set_enabled(true);
    }
    double interval() const { return timer->number(ui::Prop::Interval); }
    // Exactly one new request counts; a second one would fail the test as well.
    bool loop_ended() const { return ui::quit_requests() == loops_before + 1; }

    std::shared_ptr<proclib::HostObject> app, data;
    std::shared_ptr<ui::Object> timer;
    int loops_before = 0;
};

TEST_F(ResetTimer, WithoutFormsTheFirstTickRestoresTheEnvironmentAndReleasesTheTimer) {
    EXPECT_FALSE(timer->enabled());
    EXPECT_EQ(interval(), 500);
    start();
    // The first tick comes after 500 ms; only the later ones are 5000 ms apart.
    pump(499);
    EXPECT_TRUE(calls.empty());
    pump(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"oapp.envir_rest()", "oapp.setkey()"}));
    EXPECT_TRUE(timer->released());
    EXPECT_TRUE(loop_ended());
    EXPECT_EQ(shown(screen_value("ltimeout")), "L:.F.");
    EXPECT_EQ(shown(app->get_property("listimeout")), "L:.F.");
    EXPECT_EQ(shown(data->get_property("lisdatainteg")), "L:.F.");
    EXPECT_EQ(shown(app->get_property("lprogende")), "L:.F.");
    EXPECT_EQ(ui::status_text(), "");
    EXPECT_EQ(&table::Session::current(), &table::Session::default_session());
    EXPECT_TRUE(responder.seen().empty());
}

TEST_F(ResetTimer, ThreeFormsCloseInFourTicksFiveSecondsApart) {
    // Ticks fall at 500, 5500, 10500 and 15500 ms. Three close one form each, and the fourth finds
    // none and does the rest.
    for (const char* name : {"frmA", "frmB", "frmC"}) open_form(name);
    start();
    pump(500);
    // The form at position 1 goes and the next one moves up, so the position can stay 1 for all
    // three.
    EXPECT_EQ(open_names(), (std::vector<std::string>{"frmB", "frmC"}));
    EXPECT_EQ(shown(screen_value("ltimeout")), "L:.T.");
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(interval(), 5000);
    pump(4999);
    EXPECT_EQ(open_names().size(), 2u);
    pump(1);
    EXPECT_EQ(open_names(), (std::vector<std::string>{"frmC"}));
    pump(5000);
    EXPECT_TRUE(open_names().empty());
    EXPECT_FALSE(timer->released());
    EXPECT_TRUE(calls.empty());
    pump(5000);
    EXPECT_TRUE(timer->released());
    EXPECT_EQ(calls, (std::vector<std::string>{"oapp.envir_rest()", "oapp.setkey()"}));
    EXPECT_EQ(screen_value("nappdefacount").as_number(), 1);  // never set back
}

TEST_F(ResetTimer, AFormThatRefusesMakesTheSameTickTryTheNextPosition) {
    // frmA stays at position 1, so the tick goes on to position 2 and closes frmB. The position is
    // kept at 2 for the next tick.
    open_form("frmA")->refuse = true;
    open_form("frmB");
    start();
    pump(500);
    EXPECT_EQ(open_names(), (std::vector<std::string>{"frmA"}));
    EXPECT_EQ(screen_value("nappdefacount").as_number(), 2);
    EXPECT_EQ(interval(), 5000);
}

TEST_F(ResetTimer, AToolbarIsPassedOverAndTheCountFromBeforeIsKept) {
    open_toolbar("tbrMain");
    for (const char* name : {"frmA", "frmB", "frmC"}) open_form(name);
    // With the toolbar first, position 3 is frmB. After it is gone frmC has moved up to 3, and
    // after that only two entries are left.
    set_screen("nappdefacount", Value(3));
    start();
    pump(500);
    EXPECT_EQ(open_names(), (std::vector<std::string>{"tbrMain", "frmA", "frmC"}));
    pump(5000);
    EXPECT_EQ(open_names(), (std::vector<std::string>{"tbrMain", "frmA"}));
    pump(5000);  // nothing at position 3: the passes close the rest
    EXPECT_TRUE(open_names().empty());
    EXPECT_TRUE(timer->released());
}

TEST_F(ResetTimer, AHardShutdownFollowsTheResetWithTheOrderlyEndUnasked) {
    // This switch alone adds the quitapp call, and it comes after the environment has been
    // restored.
    set_screen("ShutItDown", Value(true));
    start();
    pump(500);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"oapp.envir_rest()", "oapp.setkey()", "quitapp(0)"}));
}

TEST_F(ResetTimer, FormsLeftAfterThePassesMarkTheProgramAsEnding) {
    // Set although no end is expected: a form that stays open must keep quitapp from being
    // reached.
    set_screen("ShutItDown", Value(true));
    auto stuck = open_form("frmA");
    stuck->refuse = true;
    // An empty handler, installed only so that its removal can be seen.
    ui::set_shutdown_handler([] {});
    start();
    // One tick is enough: frmA refuses, there is no second position, and the passes follow at
    // once.
    pump(500);
    EXPECT_EQ(open_names(), (std::vector<std::string>{"frmA"}));
    EXPECT_TRUE(calls.empty());  // neither the environment nor quitapp
    EXPECT_EQ(shown(*variable("gprogrammabbruch")), "L:.T.");
    EXPECT_EQ(shown(app->get_property("lprogende")), "L:.T.");
    EXPECT_FALSE(ui::has_shutdown_handler());
    EXPECT_TRUE(loop_ended());
    EXPECT_TRUE(timer->released());
    EXPECT_EQ(shown(screen_value("ltimeout")), "L:.F.");
    EXPECT_EQ(ui::status_text(), "Bereit");
}

TEST_F(ResetTimer, DataSetsThatCannotAllBeSavedAreReportedEvenInServiceMode) {
    set_screen("lIsService", Value(true));
    // The false result comes first, to show that the second data set is still tried and the reset
    // goes on to the end.
    data_set("dsPatient", false);
    data_set("dsKasse", true);
    // The expected box must be registered before the timer runs, as it is answered during the
    // tick.
    responder.expect_box("Nicht alle Daten konnten gespeichert werden!", 4144, "Praxis", 10000)
        .answer(1);
    start();
    pump(500);
    EXPECT_TRUE(responder.verify());
    EXPECT_EQ(calls, (std::vector<std::string>{"dsPatient.Tryupdateall()", "dsKasse.Tryupdateall()",
                                               "oapp.envir_rest()", "oapp.setkey()"}));
}

TEST_F(ResetTimer, AHiddenFormIsShownBeforeTheFirstPassReleasesIt) {
    auto hidden = open_form("frmA");
    hidden->set_visible(false);
    // Refusing keeps the form open, so its visibility can still be checked after the passes.
    hidden->refuse = true;
    start();
    pump(500);
    EXPECT_TRUE(hidden->visible());
    EXPECT_EQ(open_names(), (std::vector<std::string>{"frmA"}));
}

}  // namespace
