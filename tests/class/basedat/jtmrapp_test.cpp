// The application timer on the still test clock with fake host objects: the
// idle time-outs, the activity test, the start delay, the lock timer and the
// central shutdown by the marker file.
#include "class/basedat/jtmrapp.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/object_values.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/timer.h"
#include "tests/class/basedat/closing_fixture.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// The host's lock timer: it never fires by itself; the application timer
// runs its tick.
class LockTimer : public ui::Timer {
public:
    // Counts the runs of on_timer, whoever causes them.
    int ticks = 0;

protected:
    void on_timer() override { ++ticks; }
};

// Builds the host objects the application timer reads and writes, and records what it does: calls
// to the application in calls, reports through setLogInfo in states, wait windows in responder.
// Times in the tests are seconds after start, which equals the time stamps put into oapp.
class AppTimer : public closing_test::ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        appcnf = host_object("oappcnf");
        appcnf->add_property("lcomplogin", Value(true));
        appcnf->add_property("ltimeout", Value(true));
        // The blanks around the name are deliberate: the countdown message must show it trimmed.
        appcnf->add_property("cappnamelong", Value(" Praxis "));
        config = host_object("oconfig");
        // Both limits are minutes without activity: 10 until the forms are closed, 30 until the
        // program ends.
        config->add_property("ntimeouttime", Value(10));
        config->add_property("ndowntime", Value(30));
        // The marker file is looked for in this directory, so each test has its own empty one.
        config->add_property("cdatadir", Value(data.path("")));
        app = host_object("oapp", {"call_timeout"});
        // Keeps the code and the seconds of every report in order; the third argument is expected
        // to be true each time.
        app->define("setLogInfo", [this](const std::vector<Value>& a) {
            states.push_back({int(a[0].as_number()), a[1].as_number()});
            EXPECT_EQ(shown(a[2]), "L:.T.");
            return Value(true);
        });
        for (const char* p : {"lsysdown", "ladminstop"}) app->add_property(p, Value(false));
        // All three times begin at the start, so idle time and the wait before the first look for
        // the marker both count from second 0.
        for (const char* p : {"tlastkeypress", "tDOWNLastKeyPress", "tlastdowncheck"})
            app->add_property(p, Value(rt::now()));
        // What the timer notes at its first tick, so that it sees no change.
        app->add_property("nlastkey", Value(ui::last_key()));
        // A value no control supplies, so a test can tell that the field was left alone.
        app->add_property("caktobject", Value("XX"));
        app->add_property("clastalias", Value(""));
        app->add_property("nlastrecno", Value(0.0));
        // Stands in for the real program end and notes the argument, because the tests tell the
        // orderly end, quitapp(0), from the hard one, quitapp(.T.).
        rt::procedures().add("quitapp", [this](rt::Arguments& a) {
            calls.push_back("quitapp(" + rt::canonical_text(a[0]) + ")");
            return Value(true);
        });
        start = rt::now();
    }
    // Procedures and public variables outlive a test, so they are taken away here even if a test
    // stopped early. The japp_forground procedure holds a reference to a local vector of its test
    // and must not stay registered.
    void TearDown() override {
        rt::procedures().remove("quitapp");
        rt::procedures().remove("japp_forground");
        rt::variables().release("glNoAPPTIMER");
        ClosingTest::TearDown();
    }

    // Init is called by hand with the start delay in seconds; without an argument it gets an empty
    // value. Tests set up the configuration and the lock timer around this call, before the first
    // tick.
    basedat::jtmrapp& add_timer(const Value& delay = {}) {
        timer = screen().add_object<basedat::jtmrapp>("jtmrapp");
        timer->Init(delay);
        return *timer;
    }
    // Moves the clock to that many seconds after the start, a tick's time at
    // a time, so that every tick on the way fires.
    void run_to(int64_t seconds) {
        // The target is counted from the start, not from now: run_to(600) after run_to(580) moves
        // 20 seconds, and a time already reached moves nothing. Steps of at most 20 seconds match
        // the shortest interval; at the 60-second interval three of them make one tick.
        for (int64_t now; (now = start.seconds_between(rt::now())) < seconds;)
            pump(std::min<int64_t>(seconds - now, 20) * 1000);
    }
    // Looks at the latest wait window only and is false if there was none; both row and column
    // must have been given.
    bool centred_wait() const {
        std::vector<ui::DialogRequest> seen = responder.seen(ui::DialogKind::Wait);
        return !seen.empty() && seen.back().row && seen.back().column;
    }
    std::vector<std::string> waits() const { return responder.texts(ui::DialogKind::Wait); }
    // The status messages and the time-out call depend on which form is active, so opening one is
    // not enough.
    std::shared_ptr<closing_test::TestForm> active_form(const std::string& name) {
        auto f = open_form(name);
        screen().set_active_form(f.get());
        return f;
    }
    // The event is handled at once but the clock stands still, so the application timer notices
    // the activity only at its next tick.
    void click_on(ui::Form& form) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.widget(), &press);
    }
    // Always the same key, so a second call leaves the last key code unchanged.
    void type_a(ui::Form& form) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(form.widget(), &key);
    }
    std::string marker() const { return data.path("killit.out"); }
    void place_marker() { test_files::write_bytes(marker(), "stop"); }
    Value app_value(std::string_view p) const { return app->get_property(p); }
    double config_number(std::string_view p) const { return config->get_property(p).as_number(); }

    // One report of the timer. In these tests codes 7 and 15 come with 9999, while code 3 carries
    // the seconds left in the shutdown countdown. The comparison is needed for whole lists in
    // EXPECT_EQ.
    struct State {
        int code;
        double seconds;
        bool operator==(const State&) const = default;
    };

    test_files::TempDir data;
    std::shared_ptr<proclib::HostObject> appcnf, config, app;
    basedat::jtmrapp* timer = nullptr;
    std::vector<State> states;
    rt::DateTime start;
};

TEST_F(AppTimer, StartsRunningEveryTwentySeconds) {
    add_timer();
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(timer->number(ui::Prop::Interval), 20000);
    // These properties belong to the timer itself and must exist before the first tick.
    for (const char* p : {"lcalledtimeout", "nstartdelay", "nnetlogdatasession",
                          "nlocktimercounter", "ntimeoutrun", "tlastout", "tstart"})
        EXPECT_TRUE(timer->has_property(p)) << p;
    pump(19999);
    EXPECT_TRUE(states.empty());
    pump(1);
    EXPECT_EQ(states, (std::vector<State>{{15, 9999}}));
    EXPECT_TRUE(timer->enabled());
}

TEST_F(AppTimer, WithoutTheLoginOrWithTheTestSwitchNothingHappens) {
    add_timer();
    // A number is not accepted as a login, but the tick only does nothing and the timer goes on.
    // The public switch further down is stronger: it turns the timer off.
    appcnf->set_property("lcomplogin", Value(1));  // not a logical true
    pump(20000);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(timer->enabled());
    appcnf->set_property("lcomplogin", Value(true));
    rt::variables().declare_public("glNoAPPTIMER") = Value(true);
    pump(20000);
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(timer->enabled());
}

TEST_F(AppTimer, AProgramEndBeforeTheTimeOutIsPutAMinuteAfterIt) {
    // An end at 5 minutes lies before the time-out at 10. The first tick lowers the time-out to 5
    // and moves the end to 5 + 1 = 6, so the forms are always closed first.
    config->set_property("ndowntime", Value(5));
    add_timer();
    pump(20000);
    EXPECT_EQ(config_number("ntimeouttime"), 5);
    EXPECT_EQ(config_number("ndowntime"), 6);
}

TEST_F(AppTimer, TheTimeOutAtExactlyTenMinutesTheEndOnlyPastThirty) {
    auto form = active_form("frmKasse");
    add_timer();
    run_to(580);
    EXPECT_TRUE(calls.empty());
    // At 580 of 600 seconds 20 are left, which is 0.33 minutes and shown as 0.3.
    EXPECT_EQ(waits().back(), "Bis Timeout    0.3 min");
    run_to(600);
    EXPECT_EQ(config_number("ntimeouttime"), 10);
    EXPECT_EQ(config_number("ndowntime"), 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"oapp.call_timeout()"}));
    EXPECT_EQ(shown(timer->get_property("lcalledtimeout")), "L:.T.");
    // Once the time-out has begun the timer ticks once a minute instead of every 20 seconds.
    EXPECT_EQ(timer->number(ui::Prop::Interval), 60000);
    EXPECT_EQ(waits().back(), "Zeitüberschreitung - Fenster werden geschlossen");
    EXPECT_TRUE(centred_wait());
    EXPECT_EQ(log.back(), (Logged{"apptimer: timeout GUI! (10min)", -1}));

    calls.clear();
    // From 600 to 1800 seconds there are 1200 / 60 = 20 ticks, each calling the time-out again.
    // The last falls on exactly 30 minutes, which is not yet past the limit.
    run_to(1800);  // the GUI time-out again each minute; 30 minutes not yet exceeded
    EXPECT_EQ(calls, std::vector<std::string>(20, "oapp.call_timeout()"));
    // The last window is the time-out message of the same tick, so the status is the one before
    // it.
    EXPECT_EQ(responder.texts(ui::DialogKind::Wait).rbegin()[1], "Bis Shutdown    0.0 min");
    calls.clear();
    run_to(1860);
    // The end comes first in the tick, and the GUI time-out still follows because the fake quitapp
    // returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"quitapp(0)", "oapp.call_timeout()"}));
    EXPECT_EQ(log.rbegin()[1], (Logged{"apptimer: Timeout ShutDown! (30min)", 0}));
}

TEST_F(AppTimer, WithoutATimeOutTheStatusCountsIntoNegativeMinutes) {
    // With a limit of 0 the rest is simply minus the idle time: 20 seconds give -0.3, 900 seconds
    // give -15.0. No time-out follows, and 900 seconds are still short of the 30-minute end.
    config->set_property("ntimeouttime", Value(0));
    active_form("frmKasse");
    add_timer();
    run_to(20);
    EXPECT_EQ(waits().back(), "Bis Timeout   -0.3 min");
    run_to(900);
    EXPECT_EQ(waits().back(), "Bis Timeout  -15.0 min");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shown(timer->get_property("lcalledtimeout")), "L:.F.");
}

TEST_F(AppTimer, WithOnlyTheStartFormTheTimeOutStartsButCallsNoOne) {
    active_form("frmPreLogin");
    add_timer();
    run_to(600);
    EXPECT_EQ(shown(timer->get_property("lcalledtimeout")), "L:.T.");
    EXPECT_TRUE(calls.empty());
    // Nobody was called, so the timer also keeps its short interval.
    EXPECT_EQ(timer->number(ui::Prop::Interval), 20000);
}

TEST_F(AppTimer, MouseWorkAndARepeatedKeyAreActivity) {
    auto form = active_form("frmKasse");
    add_timer();
    run_to(20);
    type_a(*form);
    run_to(300);
    const Value typed = app_value("tlastkeypress");
    // The key code is the same as before, so comparing codes alone would miss this press.
    type_a(*form);  // the same key again
    run_to(320);
    EXPECT_GT(app_value("tlastkeypress").as_datetime(), typed.as_datetime());
    run_to(580);
    // The click at 580 is noticed at the tick of 600, the very tick at which the time-out was due.
    // Both times are set to 600, the time of the tick and not of the click.
    click_on(*form);  // the mouse alone
    run_to(600);
    EXPECT_EQ(start.seconds_between(app_value("tlastkeypress").as_datetime()), 600);
    EXPECT_EQ(start.seconds_between(app_value("tDOWNLastKeyPress").as_datetime()), 600);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shown(screen_value("ltimeout")), "L:.F.");
    EXPECT_EQ(app_value("caktobject").as_text(), "XX");  // a form without an active control
}

TEST_F(AppTimer, TheTwoTicksAfterATimeOutDoNotCountAsActivity) {
    auto form = active_form("frmKasse");
    add_timer();
    run_to(600);
    ASSERT_EQ(calls.size(), 1u);
    // The interval is now 60 seconds, so each round is one click followed by one tick. The first
    // two ticks call the time-out again, making three calls with the one above; the third accepts
    // the click and restores the 20-second interval.
    for (int tick = 1; tick <= 3; ++tick) {
        click_on(*form);
        pump(60000);
    }
    // Two clicks passed over (and two more time-outs), the third counted.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(shown(timer->get_property("lcalledtimeout")), "L:.F.");
    EXPECT_EQ(timer->number(ui::Prop::Interval), 20000);
}

TEST_F(AppTimer, WithoutTheTimeOutSwitchTheTimesFollowTheClock) {
    appcnf->set_property("ltimeout", Value(false));
    add_timer();
    // 1900 seconds are past both limits of 600 and 1800, yet nothing is called: each tick moves
    // the times up to now, so no idle time builds up.
    run_to(1900);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(start.seconds_between(app_value("tDOWNLastKeyPress").as_datetime()), 1900);
}

TEST_F(AppTimer, WithinTheStartDelayATickReportsSevenThenFifteen) {
    // The tick at 20 lies within the 30 seconds and reports twice. The tick at 40 lies outside and
    // reports once, which makes three entries.
    add_timer(Value(30));
    run_to(20);
    EXPECT_EQ(states, (std::vector<State>{{7, 9999}, {15, 9999}}));
    run_to(40);
    EXPECT_EQ(states.back(), (State{15, 9999}));
    EXPECT_EQ(states.size(), 3u);
}

TEST_F(AppTimer, TheLockTimerRunsOnEveryThirdTick) {
    // The name matters: the application timer finds the lock timer on the screen under it.
    auto* lock = screen().add_object<LockTimer>("olocktimer");
    lock->set_enabled(true);
    add_timer();
    std::vector<int> ran;
    for (int tick = 1; tick <= 9; ++tick) {
        pump(20000);
        ran.push_back(lock->ticks);
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_TRUE(lock->enabled());
}

TEST_F(AppTimer, AMarkerBetweenTwoLooksStartsTheCountdownAndTheEnd) {
    add_timer();
    run_to(40);
    place_marker();
    // The ticks at 20, 40 and 60 are not more than 60 seconds after the start, so the first look
    // happens at 80, and a later one at 160.
    run_to(60);  // not more than 60 seconds since the last look
    EXPECT_EQ(shown(app_value("lsysdown")), "L:.F.");
    run_to(80);
    EXPECT_EQ(shown(app_value("lsysdown")), "L:.T.");
    EXPECT_EQ(log.back(), (Logged{"apptimer: killit.out da!", 1}));
    // The countdown begins at 300 in the tick that finds the file, and falls by the time passed:
    // 280 at 100 seconds, 0 at 380.
    EXPECT_EQ(states.back(), (State{3, 300}));
    std::filesystem::remove(marker());  // does not stop it

    std::vector<std::string> foreground;
    // Registered only now, so that exactly the one tick at 100 is counted.
    rt::procedures().add("japp_forground", [&](rt::Arguments&) {
        foreground.push_back("japp_forground");
        return Value(true);
    });
    run_to(100);
    EXPECT_EQ(states.back(), (State{3, 280}));
    EXPECT_EQ(waits().back(),
              "ACHTUNG!\rBeenden Sie bitte das Programm Praxis!\rAnsonsten wird es in ca. 280 s "
              "automatisch beendet!\r\rDer Systemadministrator");
    EXPECT_TRUE(centred_wait());
    EXPECT_EQ(foreground.size(), 1u);
    rt::procedures().remove("japp_forground");  // unregistered, the call does nothing
    // A name that is not text is left out of the message together with its blank.
    appcnf->set_property("cappnamelong", Value(0));
    run_to(380);
    EXPECT_EQ(states.back(), (State{3, 0}));
    EXPECT_EQ(waits().back(),
              "ACHTUNG!\rBeenden Sie bitte das Programm!\rAnsonsten wird es in ca. 0 s "
              "automatisch beendet!\r\rDer Systemadministrator");
    // Reaching 0 is not enough; the shutdown needs the tick after it.
    EXPECT_TRUE(calls.empty());

    run_to(400);
    // 20 seconds past the end are reported as -1, not as -20.
    EXPECT_EQ(states.back(), (State{3, -1}));
    EXPECT_EQ(log.back(), (Logged{"apptimer: Systemshutdown!", 0}));
    EXPECT_EQ(shown(screen_value("ShutItDown")), "L:.T.");
    EXPECT_EQ(calls, (std::vector<std::string>{"oapp.call_timeout()"}));

    // Emptied so that the lists below hold the work of a single tick and show its order.
    calls.clear();
    log.clear();
    run_to(420);  // every later tick: the hard shutdown, then the same again
    EXPECT_EQ(calls, (std::vector<std::string>{"quitapp(.T.)", "oapp.call_timeout()"}));
    EXPECT_EQ(log, (std::vector<Logged>{{"apptimer: harter Shutdown!", 5},
                                        {"apptimer: Systemshutdown!", 0}}));
    const ui::DialogRequest hard = responder.seen(ui::DialogKind::Wait).back();
    EXPECT_EQ(hard.text, "Harter Shutdown, wenn nicht automatisch");
    // The window stays for one interval of the timer, 20 seconds.
    EXPECT_EQ(hard.timeout_ms, 20000);
    EXPECT_TRUE(timer->enabled());
}

TEST_F(AppTimer, TheAdministratorsStationNeverLooksForTheMarker) {
    app->set_property("ladminstop", Value(true));
    place_marker();
    add_timer();
    // Looks fall at 80 and 160; at 200 only 40 seconds have passed since the last one.
    run_to(200);
    EXPECT_EQ(shown(app_value("lsysdown")), "L:.F.");
    int notices = 0;
    for (const std::string& w : waits())
        if (w == "Systemshutdown aktiviert!\rDiese Rechner bleibt aber aktiv!") ++notices;
    EXPECT_EQ(notices, 2);  // at 80 and 160 seconds
}

TEST_F(AppTimer, AMarkerOfAnotherAccountOrNoPlainFileIsIgnored) {
    const std::string me = ::getpwuid(::geteuid())->pw_name;
    place_marker();
    std::string owner = me;
    // Root can give the file to another user id, and the log is expected to name the bare number.
    // Other users cannot do that, so there the setting lists accounts that leave out their own,
    // and the same file is refused.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(marker().c_str(), 54321, 54321), 0);
        owner = "54321";
    } else {
        appcnf->add_property("ckillitowner", Value("verwaltung, admin"));
    }
    add_timer();
    run_to(80);
    EXPECT_EQ(shown(app_value("lsysdown")), "L:.F.");
    EXPECT_EQ(log.back(), (Logged{"apptimer: killit.out nicht anerkannt, Eigentümer " + owner, 1}));

    // A link to a file of the right owner is no marker either.
    std::filesystem::remove(marker());
    test_files::write_bytes(data.path("real.out"), "stop");
    std::filesystem::create_symlink(data.path("real.out"), marker());
    // The setting exists at this point only if the branch without root has added it; put works in
    // both cases, and set_property can be used further down.
    basedat::put(*appcnf, "ckillitowner", Value(""));
    // One look later, at 160, the file behind the link has the right owner, but the link itself is
    // refused. The next look is at 240.
    run_to(160);
    EXPECT_EQ(shown(app_value("lsysdown")), "L:.F.");
    EXPECT_EQ(log.back(), (Logged{"apptimer: killit.out nicht anerkannt, Eigentümer " + me, 1}));

    // An account the setting names counts.
    std::filesystem::remove(marker());
    place_marker();
    // The account stands second in the list after a comma and a blank, so the entries must be
    // separated and trimmed to match.
    appcnf->set_property("ckillitowner", Value("verwaltung, " + me));
    run_to(240);
    EXPECT_EQ(shown(app_value("lsysdown")), "L:.T.");
}

}  // namespace
