// The quit timer's tick.
#include "baseclasslib/jtmrquit.h"

#include "baseclasslib/quitapp.h"
#include "baseclasslib/shutdown_flags.h"
#include "baseclasslib/wait_error_handler.h"
#include "class/basedat/closing_steps.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/ui/application.h"
#include "platform/ui/main_window.h"
#include "platform/ui/shutdown_handler.h"
#include "platform/ui/wait_window.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/message_box.h"
#include "proclib/wait_window.h"

namespace baseclasslib {

namespace {

namespace host = proclib::host;
namespace closing = basedat::closing;

// Ends the application step by step from timer ticks. Each tick raises the ncancel count and,
// while that is within the limit, saves the data and runs close_and_release, which either closes
// one active form and leaves the rest to the next tick, or goes through the whole closing
// sequence. Once both rounds have gone through, the drives are disconnected, the remaining objects
// released and the event loop ended. The timer is off while a tick works, so each path that needs
// another tick enables it again.
constexpr double kTickMs = 1000;
constexpr double kForcedAfter = 5;
constexpr int kRounds = 2;
constexpr int kMappedDrives = 5;
constexpr std::string_view kNoFormYet = "XXXXX";

}  // namespace

jtmrquit::jtmrquit() {
    add_class("jtmrquit");
    // Stays off until start_quit_timer has set nnoask and the interval.
    set_enabled(false);
    set(ui::Prop::Interval, rt::Value(500.0));
    add_property("nnoask", rt::Value(0));
}

void jtmrquit::Error(int, const std::string&, int) {
    install_wait_error_handler();
}

// Continue lets the tick go on after the failing step, so one broken step does not hold up the
// rest of the shutdown.
rt::Resolution jtmrquit::on_error(const rt::Error& error) {
    Error(error.number, error.method, error.line);
    return rt::Resolution::Continue;
}

void jtmrquit::on_timer() {
    // The steps below process events, and a further tick could otherwise start inside this one.
    set_enabled(false);
    set(ui::Prop::Interval, rt::Value(kTickMs));
    host::setwrtlog("Timerevent Quittimer!", -9);
    // If ncancel was 0 before quitapp and each call adds one, quitapp makes it 1, four ticks see 2
    // to 5, and the fifth sees 6 and forces the end.
    if (raise_ncancel() > kForcedAfter) {
        quit_all();
        return;
    }
    if (ui::Object* app_timer = closing::main_window_object("jtmrapp"))
        app_timer->set_enabled(false);
    install_wait_error_handler();
    mark_ending();
    closing::call_named("TestLog", {rt::Value("Vor Write Form_pos quittmr ")});
    closing::call_named("WrtFrmPos");

    bool saved = closing::save_data_sets([](const std::string& property) {
        proclib::jWAIT(rt::Value("Daten in Dataset " + rt::upper(property) + " speichern"));
    });
    // A failed save is reported but does not stop the end.
    if (!saved)
        proclib::jMESSAGEBOX(
            rt::Value("Nicht alle Daten konnten gespeichert werden!"), rt::Value(4144),
            rt::Value(closing::host_text(host::kAppConfig, "cappnamelong")), rt::Value(5000));

    // On false the round has already enabled the timer, so the tick can simply return. A form that
    // becomes active after the first round is met by the second.
    for (int round = 0; round < kRounds; ++round)
        if (!close_and_release()) return;

    // Comes before the releases, because it still reads the configuration and calls the
    // application object.
    disconnect_drives();
    rt::variables().release_like("o");
    host::release_like("o");
    ui::clear_shutdown_handler();
    ui::quit(0);
    // Should the event loop still be running a second later, the next tick follows and the count
    // moves on towards the forced end.
    set_enabled(true);
}

bool jtmrquit::close_and_release() {
    ui::MainWindow& screen = ui::main_window();
    if (ui::Object* bar = closing::main_window_object("StatusBar")) bar->release();
    if (!screen.has_property("cactiveform") || !screen.get_property("cactiveform").is_text())
        basedat::put(screen, "cactiveform", rt::Value(kNoFormYet));

    ui::Form* active = screen.active_form();
    // A form gets one release of its own. With A and then B active, the ticks release A, then B;
    // if A stays open, the next tick finds its name in cactiveform and goes on to the full
    // sequence instead of trying A for ever.
    if (active && active->name() != screen.get_property("cactiveform").as_text()) {
        basedat::put(screen, "cactiveform", rt::Value(active->name()));
        active->release();
        ui::process_events();
        set(ui::Prop::Interval, rt::Value(kTickMs));
        set_enabled(true);
        return false;
    }

    // Forms go first; the two passes after it run without the form filter and take what is left.
    closing::release_pass({.which = closing::is_form, .events_after_each = true});
    ui::process_events();
    closing::release_pass({.events_after_each = true});
    closing::release_pass({.events_after_each = true});

    // The logout, unlocking and rollback below then run in the default session, whichever one the
    // closed forms left current.
    table::Session::default_session().make_current();
    ui::clear_shutdown_handler();
    if (proclib::HostObject* app = host::object(host::kApp))
        app->call("complogout", {app->get_property("ccomplogname")});
    closing::call_host(host::kData, "unlock_all");
    release_main_window_members();
    ui::clear_wait_window();

    proclib::jWAIT(rt::Value("Rollback"));
    closing::roll_back_transactions();
    if (proclib::HostObject* app = host::object(host::kApp)) {
        basedat::put(*app, "lprogende", rt::Value(true));
        closing::call_host(host::kData, "unlock_tab", {rt::Value("ALL")});
    }
    for (const std::string& name : screen.added_properties()) {
        // The property named like this timer is skipped, since its release would hit the object
        // whose method is running.
        if (rt::same_name(name, kName)) continue;
        rt::Value held = screen.get_property(name);
        if (held.kind() == rt::Kind::Object && !held.is_null()) held.as_object()->release();
    }
    ui::clear_wait_window();
    return true;
}

void jtmrquit::release_main_window_members() {
    ui::MainWindow& screen = ui::main_window();
    // A copy: each release takes the member out of the list.
    std::vector<std::shared_ptr<ui::Object>> members = screen.objects();
    for (const auto& member : members) {
        // Checked by address and by name, so the running timer is not released in the middle of
        // its own tick.
        if (member.get() == this || rt::same_name(member->name(), kName)) continue;
        member->release();
        ui::process_events();
    }
}

void jtmrquit::disconnect_drives() {
    for (int n = 1; n <= kMappedDrives; ++n) {
        std::string digit = std::to_string(n);
        std::string letter =
            proclib::trimmed(closing::host_text(host::kConfig, "cmapdrive" + digit));
        std::string folder = proclib::trimmed(closing::host_text(host::kConfig, "cmapdir" + digit));
        // A drive needs both its letter and its folder. With cmapdrive1 as "X" and cmapdir1
        // filled, "X:" is disconnected; if either is blank, the loop moves on to the next number.
        if (letter.empty() || folder.empty()) continue;
        proclib::WAITCENTER(rt::Value("Trenne Verbindung zum Server (Timer)"));
        closing::call_host(host::kApp, "drive_unmap",
                           {rt::Value(letter + ":"), rt::Value(true), rt::Value(true)});
    }
}

}  // namespace baseclasslib
