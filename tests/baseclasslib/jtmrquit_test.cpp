// The quit timer's ticks: one active form closed per tick, the fourth tick's
// passes and releases, the fifth tick's forced end; failing steps passed over.
#include "baseclasslib/jtmrquit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "baseclasslib/quitapp.h"
#include "class/basedat/application_start.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/custom.h"
#include "platform/ui/timer.h"
#include "tests/class/basedat/closing_fixture.h"

namespace {

using rt::Value;
using ui::DialogKind;

constexpr const char* kNotSaved = "Nicht alle Daten konnten gespeichert werden!";

// Gives the timer's closing steps the host objects they call: oapp and odata record their calls,
// oconfig holds the drive mappings and oappcnf the program name for message titles. A test starts
// the timer through quitapp and then moves time on with pump(); the first tick comes after 500,
// later ones 1000 apart.
class QuitTimer : public closing_test::ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        auto app = host_object("oapp", {"complogout", "drive_unmap"});
        app->add_property("ccomplogname", Value("PC07"));
        app->add_property("lprogende", Value(false));
        host_object("odata", {"unlock_all", "unlock_tab"});
        auto config = host_object("oconfig");
        // Three mappings, of which the tests expect one unmapping, drive_unmap(K:): the first is
        // padded and gets trimmed, the second has a blank directory, and the third has a number
        // for its drive.
        config->add_property("cmapdrive1", Value(" K "));
        config->add_property("cmapdir1", Value(" \\\\srv\\daten "));
        config->add_property("cmapdrive2", Value("L"));
        config->add_property("cmapdir2", Value("  "));
        config->add_property("cmapdrive3", Value(3));
        config->add_property("cmapdir3", Value("\\\\srv\\drei"));
        host_object("oappcnf")->add_property("cappnamelong", Value("Praxis"));
        rt::variables().declare_public("gnabbruch", Value(0));
    }
    baseclasslib::jtmrquit* quit_timer() {
        return dynamic_cast<baseclasslib::jtmrquit*>(screen().member("JTMRQUIT"));
    }
    std::vector<std::string> waits() const { return responder.texts(DialogKind::Wait); }
};

TEST_F(QuitTimer, ClosesOneActiveFormPerTickThenEndsAndForcesTheEndOnTheFifth) {
    screen().add_object<ui::Timer>("jtmrapp");
    // A shared pointer keeps the timer object alive after the screen has dropped it, so released()
    // can still be asked at the end.
    std::shared_ptr<ui::Object> app_timer = screen().objects().back();
    app_timer->set(ui::Prop::Interval, Value(20000.0));
    app_timer->set_enabled(true);
    screen().add_object<ui::Custom>("StatusBar");
    data_set("dsPatient", true);
    data_set("dsKasse", false);
    rt::variables().declare_public("oTest", Value(1));
    rt::variables().declare_public("nKeep", Value(2));
    for (const char* name : {"frmA", "frmB", "frmC"}) open_form(name);
    screen().set_active_form(forms.back().get());
    int boxes = 0;
    responder.answer_with([&](const ui::DialogRequest& r) {
        if (r.kind != DialogKind::Box) return ui::neutral_answer(r);
        EXPECT_EQ(r.text, kNotSaved);
        EXPECT_EQ(r.type, 4144);
        EXPECT_EQ(r.title, "Praxis");
        EXPECT_EQ(r.timeout_ms, 5000);
        ++boxes;
        return ui::DialogAnswer{1};
    });

    baseclasslib::quitapp(Value(0));
    // One short of the first interval of 500: nothing may have closed yet. The loop then adds the
    // missing 1 for the first tick and 1000 for each later one.
    pump(499);
    EXPECT_EQ(open_names().size(), 3u);
    const std::vector<std::string> left[] = {{"frmA", "frmB"}, {"frmA"}, {}};
    for (int tick = 1; tick <= 3; ++tick) {
        pump(tick == 1 ? 1 : 1000);
        SCOPED_TRACE(tick);
        EXPECT_EQ(open_names(), left[tick - 1]);
        // quitapp leaves ncancel at 1 and a tick adds 1, so it reads 2, 3, 4. The name below runs
        // the other way: 'C' - 1 + 1 gives frmC, 'C' - 3 + 1 gives frmA.
        EXPECT_EQ(screen_value("ncancel").as_number(), tick + 1);
        EXPECT_EQ(screen_value("cactiveform").as_text(),
                  "frm" + std::string(1, char('C' - tick + 1)));
        EXPECT_TRUE(quit_timer()->enabled());
        EXPECT_EQ(quit_timer()->number(ui::Prop::Interval), 1000);
    }
    EXPECT_FALSE(app_timer->enabled());
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(calls.size(), 6u);  // the two data sets on each tick
    calls.clear();
    const int loops_ended = ui::quit_requests();

    // With no form left, the fourth tick runs the closing passes. The data sets appear in the
    // first round alone, as they are gone by the second; logout and unlocking run twice; the drive
    // is unmapped once, after both rounds.
    pump(1000);
    EXPECT_EQ(boxes, 4);
    // Both rounds of the closing steps run, the second finding little left.
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "dsPatient.Tryupdateall()", "dsKasse.Tryupdateall()", "oapp.complogout(PC07)",
                  "odata.unlock_all()", "odata.unlock_tab(ALL)", "oapp.complogout(PC07)",
                  "odata.unlock_all()", "odata.unlock_tab(ALL)", "oapp.drive_unmap(K:,.T.,.T.)"}));
    EXPECT_EQ(screen().objects().size(), 1u);  // only the quit timer is left
    EXPECT_TRUE(app_timer->released());
    EXPECT_TRUE(rt::canonical_text(screen_value("dsPatient")).empty() ||
                screen_value("dsPatient").is_null());
    EXPECT_FALSE(rt::variables().exists("oTest"));
    EXPECT_TRUE(rt::variables().exists("nKeep"));
    EXPECT_EQ(proclib::host::object("oapp"), nullptr);
    EXPECT_EQ(proclib::host::object("odata"), nullptr);
    EXPECT_EQ(ui::quit_requests(), loops_ended + 1);
    EXPECT_FALSE(ui::has_shutdown_handler());
    EXPECT_TRUE(quit_timer()->enabled());
    std::vector<std::string> shown = waits();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Daten in Dataset DSPATIENT speichern"),
              shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Rollback"), shown.end());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Trenne Verbindung zum Server (Timer)"), 1);
    EXPECT_EQ(quits, 0);

    // The timer was left running for this: its fifth tick forces the end, seen as 10 in quits,
    // puts ncancel back to 1 and stops the timer.
    pump(1000);
    EXPECT_EQ(quits, 10);
    EXPECT_EQ(screen_value("ncancel").as_number(), 1);
    EXPECT_FALSE(quit_timer()->enabled());
}

TEST_F(QuitTimer, TheFifthTickForcesTheEndWhileFormsStayOpen) {
    // Forms that refuse to close must not hold up the end for good: four ticks, at 500, 1500, 2500
    // and 3500, leave both open, and the fifth forces the end regardless.
    for (const char* name : {"frmA", "frmB"}) open_form(name)->refuse = true;
    baseclasslib::quitapp(Value(0));
    pump(500);
    for (int tick = 2; tick <= 4; ++tick) pump(1000);
    EXPECT_EQ(open_names().size(), 2u);
    EXPECT_EQ(quits, 0);
    pump(1000);
    EXPECT_EQ(quits, 10);
}

TEST_F(QuitTimer, AFormLeftActiveUnderTheLastNameGoesToThePasses) {
    auto toolbar = open_toolbar("tbrMain");
    auto form = open_form("frmA");
    ui::process_events();
    // Makes frmA look like the form that the previous tick already dealt with. The first tick then
    // skips closing a single form and goes straight to the passes, whose first recorded call is
    // the logout.
    set_screen("cactiveform", Value("frmA"));
    screen().set_active_form(form.get());
    baseclasslib::quitapp(Value(0));
    pump(500);
    EXPECT_TRUE(open_names().empty());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "oapp.complogout(PC07)");
}

TEST_F(QuitTimer, AFailingStepShowsNothingAndTheTickGoesOn) {
    // Replaces the recording version, so unlock_all is missing from the calls below. unlock_tab
    // after it in both rounds shows that a failed step does not end the pass.
    proclib::host::object("odata")->define("unlock_all", [](const std::vector<Value>&) {
        rt::raise(rt::Fault(rt::kErrFileInUse));
        return Value(false);
    });
    baseclasslib::quitapp(Value(0));
    pump(500);
    EXPECT_TRUE(responder.seen(DialogKind::Box).empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"oapp.complogout(PC07)", "odata.unlock_tab(ALL)",
                                               "oapp.complogout(PC07)", "odata.unlock_tab(ALL)",
                                               "oapp.drive_unmap(K:,.T.,.T.)"}));
    EXPECT_EQ(rt::error_command(), "DO quit_error_wait");
}

// A form whose closing code fails; it has no error handling of its own.
class FailingForm : public closing_test::TestForm {
protected:
    void on_destroy() override { rt::raise(rt::Fault(rt::kErrInvalidArgument)); }
};

TEST_F(QuitTimer, AnErrorReachingTheGlobalHandlerShowsItsWaitText) {
    // FailingForm does not handle its own error, so it climbs to the global handler. While the end
    // is under way that must show a wait text and not a box, and the form still has to be
    // released.
    basedat::install_error_command();
    auto form = ui::create_form<FailingForm>();
    form->set_name("frmFail");
    baseclasslib::quitapp(Value(0));
    pump(500);
    EXPECT_TRUE(form->released());
    std::vector<std::string> shown = waits();
    auto error = std::find_if(shown.begin(), shown.end(),
                              [](const std::string& t) { return t.starts_with("Fehler 11 "); });
    ASSERT_NE(error, shown.end());
    EXPECT_EQ(*error, "Fehler 11 " + rt::standard_message(rt::kErrInvalidArgument));
    EXPECT_TRUE(responder.seen(DialogKind::Box).empty());
}

TEST_F(QuitTimer, TheTraceAndThePositionGoThroughTheirProceduresWhenRegistered) {
    std::vector<std::string> traced;
    rt::procedures().add("TestLog", [&](rt::Arguments& a) {
        traced.push_back(a[0].as_text());
        return Value(true);
    });
    rt::procedures().add("WrtFrmPos", [&](rt::Arguments& a) {
        traced.push_back("WrtFrmPos/" + std::to_string(a.count()));
        return Value(true);
    });
    baseclasslib::quitapp(Value(0));
    pump(500);
    // Both lambdas refer to the local traced, so they are taken out of the global register before
    // the test returns.
    rt::procedures().remove("TestLog");
    rt::procedures().remove("WrtFrmPos");
    EXPECT_EQ(traced, (std::vector<std::string>{"Vor Write Form_pos quittmr ", "WrtFrmPos/0"}));
    // Entry 0 was written by quitapp, so the timer's own entry is the second.
    EXPECT_EQ(log[1], (Logged{"Timerevent Quittimer!", -9}));
}

}  // namespace
