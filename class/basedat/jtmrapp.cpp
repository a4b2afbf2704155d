// The application timer's tick.
#include "class/basedat/jtmrapp.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "class/basedat/closing_steps.h"
#include "class/basedat/object_values.h"
#include "platform/files/attributes.h"
#include "platform/files/files.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/main_window.h"
#include "platform/ui/user_input.h"
#include "platform/ui/wait_window.h"
#include "proclib/host_objects.h"
#include "proclib/kept_area.h"
#include "proclib/list_strings.h"
#include "proclib/wait_window.h"

namespace basedat {

namespace {

namespace host = proclib::host;

// Runs the application's periodic tick, which serves the lock timer, watches for idle time and
// leads through a shutdown. While lsysdown is unset, watch_station judges activity and looks for
// the marker file; an accepted marker sets lsysdown, and from the next tick on run_shutdown counts
// down the grace period. The state lies in properties of this timer, the host objects and the main
// window. There tlastdowncheck serves twice, as the time of the last marker look and as the start
// of the countdown.
constexpr double kAfterHostCallMs = 60000;
constexpr int kLockTimerEvery = 2;
constexpr int64_t kMarkerLookSeconds = 60;
constexpr int64_t kGraceSeconds = 300;
constexpr int kStateStartDelay = 7;
constexpr int kStateStartDelayShutdown = 5;
constexpr int kStateRunning = 15;
constexpr int kStateShutdown = 3;
constexpr int kNoSeconds = 9999;
constexpr const char* kMarker = "killit.out";

// Seconds from t to now; an empty t lies before everything.
double seconds_since(const rt::Value& t) {
    // The largest double makes every "long enough ago" test succeed, so the first marker look does
    // not wait for a minute to pass.
    if (!t.is_date_kind() || t.is_null() || t.as_datetime().is_empty())
        return std::numeric_limits<double>::max();
    return double(t.as_datetime().seconds_between(rt::now()));
}

double number_in(const proclib::HostObject* o, std::string_view property) {
    return o ? number_of(*o, property).value_or(0) : 0;
}

rt::Value value_in(const proclib::HostObject* o, std::string_view property) {
    return o && o->has_property(property) ? o->get_property(property) : rt::Value();
}

// Whether two values are the same kind holding the same thing, exactly.
bool same(const rt::Value& a, const rt::Value& b) {
    // The kinds are compared first, so a property the host object lacks differs from any number or
    // text and counts as a change.
    return a.kind() == b.kind() && a.is_null() == b.is_null() &&
           rt::canonical_text(a) == rt::canonical_text(b);
}

void report(int code, double seconds) {
    // Without the application object the report is silently dropped.
    if (proclib::HostObject* app = host::object(host::kApp))
        app->call("setLogInfo", {rt::Value(code), rt::Value(seconds), rt::Value(true)});
}

// The active form's active control as "name.container".
std::string active_object() {
    ui::MainWindow& screen = ui::main_window();
    // The active control is asked for only when a form is active; "XX" stands for no control, so
    // gaining or losing one also shows as a change.
    ui::Object* control = screen.active_form() ? screen.active_control() : nullptr;
    if (!control) return "XX";
    ui::Object* container = control->parent();
    return container ? control->name() + "." + container->name() : control->name();
}

// The minutes shown with one decimal in six places, as "9999.9" shows them.
std::string minutes_text(double minutes) {
    return rt::number_text(minutes, 6, 1, '.');
}

void set_now(proclib::HostObject* app, std::initializer_list<std::string_view> properties) {
    if (!app) return;
    for (std::string_view p : properties) put(*app, p, rt::Value(rt::now()));
}

// The host objects the tick cannot do without once the login is active.
void require_host_objects() {
    for (std::string_view name : {host::kApp, host::kConfig})
        if (!host::object(name))
            rt::raise(rt::Fault(rt::kErrVariableNotFound, {}, std::string(name)));
}

}  // namespace

// Starting from the present input count keeps input made before the timer existed from counting as
// activity.
jtmrapp::jtmrapp() : last_input_count_(ui::user_input_count()) {
    add_class("jtmrapp");
    set(ui::Prop::Interval, rt::Value(kTickMs));
    add_property("tlastout", rt::Value(rt::now()));
    add_property("lcalledtimeout", rt::Value(false));
    add_property("tstart", rt::Value(rt::DateTime()));
    add_property("nstartdelay", rt::Value(0));
    add_property("nnetlogdatasession", rt::Value(0));
    add_property("nlocktimercounter", rt::Value(0));
    add_property("ntimeoutrun", rt::Value(0));
    set_enabled(true);
}

bool jtmrapp::Init(const rt::Value& tndelay) {
    // Anything but a number, null included, means no start delay.
    set_property("nstartdelay",
                 rt::Value(tndelay.is_numeric() && !tndelay.is_null() ? tndelay.as_number() : 0.0));
    set_property("tstart", rt::Value(rt::now()));
    return init();
}

void jtmrapp::switch_on() {
    set_enabled(true);
    // The lock timer is enabled too, whatever its state was before.
    if (ui::Object* lock = closing::main_window_object("olocktimer")) lock->set_enabled(true);
}

void jtmrapp::on_timer() {
    // Before the login is complete the tick does nothing but leaves the timer on, so it tries
    // again; glNoAPPTIMER below instead switches it off until other code enables it.
    if (!host::flag(host::kAppConfig, "lcomplogin")) return;
    std::optional<rt::Value> off = rt::variables().get("glNoAPPTIMER");
    if (off && off->kind() == rt::Kind::Logical && off->as_logical()) {
        set_enabled(false);
        return;
    }
    // Off while the tick works, so that a slow step or an open message cannot start a second tick;
    // switch_on at the end enables it again.
    set_enabled(false);
    require_host_objects();

    const double counter = number_of(*this, "nlocktimercounter").value_or(0);
    // The counter runs 0, 1, 2 over three ticks, and the third calls the lock timer and starts
    // again at 0. A disabled lock timer is skipped, but the counter is reset all the same.
    if (counter >= kLockTimerEvery) {
        ui::Object* lock = closing::main_window_object("olocktimer");
        if (lock && lock->enabled()) lock->timer();
        set_property("nlocktimercounter", rt::Value(0));
    } else {
        set_property("nlocktimercounter", rt::Value(counter + 1));
    }
    // A timeout stretches the interval to a minute for one wait; the next tick brings back the
    // normal pace here.
    if (number(ui::Prop::Interval) != kTickMs) set(ui::Prop::Interval, rt::Value(kTickMs));

    // run_shutdown sets this flag when the grace period is over, so this branch is reached on a
    // later tick, if the program is still running then.
    if (flag_of(ui::main_window(), "ShutItDown")) {
        ui::wait_window("Harter Shutdown, wenn nicht automatisch", {.seconds = 20.0});
        host::setwrtlog("apptimer: harter Shutdown!", 5);
        closing::call_named("quitapp", {rt::Value(true)});
    }
    report_start_delay();
    if (host::flag(host::kApp, "lsysdown"))
        run_shutdown();
    else
        watch_station();
    switch_on();
}

void jtmrapp::report_start_delay() {
    const rt::Value start = get_property("tstart");
    const double delay = number_of(*this, "nstartdelay").value_or(0);
    // A delay of 0 or an empty tstart passes this test at once, and nothing is reported.
    if (seconds_since(start) >= delay) return;
    report(host::flag(host::kApp, "lsysdown") ? kStateStartDelayShutdown : kStateStartDelay,
           kNoSeconds);
    switch_on();
}

void jtmrapp::watch_station() {
    proclib::HostObject* app = host::object(host::kApp);
    report(kStateRunning, kNoSeconds);
    if (host::flag(host::kAppConfig, "ltimeout"))
        watch_activity();
    else
        set_now(app, {"tlastkeypress", "tDOWNLastKeyPress"});

    if (!app || seconds_since(value_in(app, "tlastdowncheck")) <= kMarkerLookSeconds) return;
    // Stamped before the look, whatever its result. If the marker is accepted, this very time
    // starts the grace period, as run_shutdown does not renew it.
    set_now(app, {"tlastdowncheck"});
    if (flag_of(*app, "ladminstop")) {
        ui::wait_window("Systemshutdown aktiviert!\rDiese Rechner bleibt aber aktiv!");
        return;
    }
    look_for_marker();
}

void jtmrapp::look_for_marker() {
    const std::string folder = closing::host_text(host::kConfig, "cdatadir");
    // Folder and file name are joined as they are, so cdatadir must end with its own separator.
    const std::string marker = files::resolve(folder + kMarker);
    if (!files::owner_of(marker)) return;
    if (!marker_counts(marker)) return;
    // The dereference needs no test because watch_station returns earlier when there is no
    // application object.
    put(*host::object(host::kApp), "lsysdown", rt::Value(true));
    host::setwrtlog("apptimer: killit.out da!", 1);
    report(kStateShutdown, double(kGraceSeconds));
}

bool jtmrapp::marker_counts(const std::string& marker) {
    const std::string owner = files::owner_of(marker).value_or("");
    std::vector<std::string> allowed;
    const rt::Value setting(closing::host_text(host::kAppConfig, "ckillitowner"));
    // List entries are numbered from 1; blank ones are dropped, so a setting of nothing but blanks
    // leads to the fallback below.
    for (int i = 1, n = proclib::countlistvalue(setting); i <= n; ++i) {
        std::string name(rt::trim_blanks(proclib::ListValue(setting, rt::Value(i))));
        if (!name.empty()) allowed.push_back(name);
    }
    // With no owner configured, the marker must belong to the owner of the folder it lies in.
    if (allowed.empty()) allowed.push_back(files::owner_of(files::folder_of(marker)).value_or(""));
    // Both must hold: a plain file, and an owner that matches an allowed name exactly, case
    // included.
    const bool counts = files::is_plain_file(marker) &&
                        std::find(allowed.begin(), allowed.end(), owner) != allowed.end();
    if (!counts) host::setwrtlog("apptimer: killit.out nicht anerkannt, Eigentümer " + owner, 1);
    return counts;
}

void jtmrapp::run_shutdown() {
    proclib::KeptArea kept(false);
    proclib::HostObject* app = host::object(host::kApp);
    const double since = seconds_since(value_in(app, "tlastdowncheck"));
    // After 120 s the message announces 180 s more; at exactly 300 s it still appears, with 0, and
    // only beyond that does the shutdown start.
    if (since > kGraceSeconds) {
        host::setwrtlog("apptimer: Systemshutdown!", 0);
        report(kStateShutdown, -1);
        // Set before call_timeout, so the next tick finds the flag and calls quitapp if the
        // program is still there.
        put(ui::main_window(), "ShutItDown", rt::Value(true));
        closing::call_host(host::kApp, "call_timeout");
        return;
    }
    const double left = double(kGraceSeconds) - since;
    report(kStateShutdown, left);
    closing::call_named("japp_forground");
    std::string name(rt::trim_blanks(closing::host_text(host::kAppConfig, "cappnamelong")));
    proclib::WAITCENTER(
        rt::Value("ACHTUNG!\rBeenden Sie bitte das Programm" + (name.empty() ? "" : " " + name) +
                  "!\rAnsonsten wird es in ca. " + rt::canonical_text(rt::Value(left)) +
                  " s automatisch beendet!\r\rDer Systemadministrator"));
}

bool jtmrapp::noticed_activity() {
    proclib::HostObject* app = host::object(host::kApp);
    table::Session& session = table::Session::current();
    table::Table* selected = session.table();
    const std::vector<std::pair<std::string_view, rt::Value>> now{
        {"nlastkey", rt::Value(ui::last_key())},
        {"caktobject", rt::Value(active_object())},
        {"clastalias", rt::Value(session.alias())},
        {"nlastrecno", rt::Value(selected ? double(selected->recno()) : 0.0)},
    };
    const uint64_t inputs = ui::user_input_count();
    // The input count catches input that leaves key, control, alias and record unchanged.
    bool changed = inputs != last_input_count_;
    for (const auto& [property, v] : now) changed = changed || !same(value_in(app, property), v);

    const bool called = flag_of(*this, "lcalledtimeout");
    const double run = number_of(*this, "ntimeoutrun").value_or(0);
    bool activity = false;
    if (changed && called) {
        // Closing windows after a timeout can itself change the control or alias, so early changes
        // are not taken for the user. With ntimeoutrun at 0, two ticks only raise it to 1 and 2; a
        // change on the third finds 2 > 1, counts as activity and resets it to 0. Ticks without a
        // change raise it as well.
        activity = run > 1;
        set_property("ntimeoutrun", rt::Value(activity ? 0.0 : run + 1));
    } else if (changed) {
        activity = true;
    } else if (called) {
        set_property("ntimeoutrun", rt::Value(run + 1));
    }
    // The snapshot is stored even when no activity is reported, so one change is seen by one tick
    // only.
    if (app)
        for (const auto& [property, v] : now) put(*app, property, v);
    last_input_count_ = inputs;
    return activity;
}

void jtmrapp::watch_activity() {
    if (!noticed_activity()) {
        after_idle_time();
        return;
    }
    // Activity restarts both clocks, the one for closing windows and the one for ending the
    // program, and withdraws a timeout already called.
    set_now(host::object(host::kApp), {"tlastkeypress", "tDOWNLastKeyPress"});
    set_property("lcalledtimeout", rt::Value(false));
    put(ui::main_window(), "ltimeout", rt::Value(false));
}

void jtmrapp::after_idle_time() {
    proclib::HostObject* app = host::object(host::kApp);
    proclib::HostObject* config = host::object(host::kConfig);
    double timeout = number_in(config, "ntimeouttime");
    double down = number_in(config, "ndowntime");
    // Ending the program must come at least a minute after the window timeout. With a timeout of
    // 30 and a down time of 20 the pair becomes 20 and 21, and is written back to the
    // configuration object.
    if (down < timeout + 1) {
        timeout = std::min(timeout, down);
        down = timeout + 1;
        if (config) {
            put(*config, "ntimeouttime", rt::Value(timeout));
            put(*config, "ndowntime", rt::Value(down));
        }
    }
    const double idle = seconds_since(value_in(app, "tlastkeypress"));
    const double idle_down = seconds_since(value_in(app, "tDOWNLastKeyPress"));

    // The limits are in minutes and the idle times in seconds: a down time of 21 is passed after
    // more than 1260 s.
    if (down > 0 && idle_down > down * 60) {
        set(ui::Prop::Interval, rt::Value(kAfterHostCallMs));
        host::setwrtlog(
            "apptimer: Timeout ShutDown! (" + rt::canonical_text(rt::Value(down)) + "min)", 0);
        closing::call_named("quitapp", {rt::Value(0)});
    }
    const bool called = flag_of(*this, "lcalledtimeout");
    // Once the timeout was called, the text counts towards the shutdown instead. With a timeout of
    // 20 and 90 s idle it shows 18.5.
    ui::wait_window(called ? "Bis Shutdown " + minutes_text(down - idle_down / 60) + " min"
                           : "Bis Timeout " + minutes_text(timeout - idle / 60) + " min");

    // A timeout of 0 or less never closes windows.
    if (timeout <= 0 || idle < timeout * 60) return;
    set_property("lcalledtimeout", rt::Value(true));
    ui::Form* form = ui::main_window().active_form();
    // Without an active form there is nothing to close, and a form with "prelog" in its name, in
    // any case, is left open; lcalledtimeout is already set by then.
    if (!form || rt::fold_case(form->name()).find("prelog") != std::string::npos) return;
    proclib::WAITCENTER(rt::Value("Zeitüberschreitung - Fenster werden geschlossen"));
    set(ui::Prop::Interval, rt::Value(kAfterHostCallMs));
    host::setwrtlog("apptimer: timeout GUI! (" + rt::canonical_text(rt::Value(timeout)) + "min)",
                    -1);
    closing::call_host(host::kApp, "call_timeout");
}

}  // namespace basedat
