// The orderly and the forced end.
#include "baseclasslib/quitapp.h"

#include <exception>
#include <string>

#include "baseclasslib/jtmrquit.h"
#include "baseclasslib/shutdown_flags.h"
#include "class/basedat/closing_steps.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/call_stack.h"
#include "platform/runtime/error.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/main_window.h"
#include "platform/ui/quit_service.h"
#include "platform/ui/shutdown_handler.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/message_box.h"

namespace baseclasslib {

namespace {

namespace host = proclib::host;

// Decides whether the application may end and sets the end going. quitapp counts the request in
// ncancel, puts its questions and places a jtmrquit on the main window, whose ticks do the
// closing; a refusal sets the count back to 0. A repeated request, or a timer that has ticked too
// often, leads to quit_all, which tries repeatedly to quit the run time and then ends the event
// loop. Without the application object quitapp skips the timer and quits the run time directly.
constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kTimedOut = -1;
constexpr int kQuitAttempts = 10;
constexpr double kFirstTickMs = 500;

double question_level(const rt::Value& tnnoask) {
    // A true gquitnoask overrides whatever level the caller passed.
    if (proclib::is_true(rt::variables().get("gquitnoask").value_or(rt::Value()))) return 0;
    return proclib::number_or(tnnoask, 0);
}

// gnabbruch's value; nullopt when it is not a number.
std::optional<double> gnabbruch() {
    std::optional<rt::Value> v = rt::variables().get("gnabbruch");
    if (!v || !proclib::is_number(*v)) return std::nullopt;
    return v->as_number();
}

// "Yes" to the question whether to end although the application should not.
bool ends_against_lnoend() {
    // Anything but Yes, a timeout included, keeps the application running.
    return proclib::jMESSAGEBOX(rt::Value("Applikation sollte nicht beendet werden, Fehler "
                                          "möglich!\rSchließen Sie zuerst die aktuellen "
                                          "Fenster!\rTrotzdem beenden?"),
                                rt::Value(4148), rt::Value("Ende"), rt::Value(30000)) == kYes;
}

size_t open_forms() {
    size_t n = 0;
    for (const auto& f : ui::main_window().forms())
        if (!f->released()) ++n;
    return n;
}

// The answer to "Programmende" at this level.
int ask_to_end(double level) {
    std::optional<rt::Value> name = host::property(host::kAppConfig, "cappnamelong");
    std::string text =
        name && proclib::is_text(*name)
            ? "Wollen Sie " + proclib::trimmed(name->as_text()) + " wirklich beenden?"
            : std::string("Wollen Sie das Programm wirklich beenden?");
    // With three forms open, level 1 puts the plain question and level 2 adds the warning; with a
    // single form, level 2 stays plain too.
    if (level > 1 && open_forms() > 1)
        text +=
            "\rACHTUNG!\rUnter Umständen werden Eingaben der aktuellen\rBildschirmmaske nicht "
            "abgespeichert!";
    return proclib::jMESSAGEBOX(rt::Value(text), rt::Value(4132), rt::Value("Programmende"),
                                rt::Value(30000));
}

void quit_on_shutdown_ignoring_errors() {
    // A shutdown request from now on goes straight to quit_runtime and not through another orderly
    // end.
    ui::set_shutdown_handler(ui::quit_runtime);
    rt::set_error_command("*");
}

void start_quit_timer(const rt::Value& tnnoask) {
    ui::MainWindow& screen = ui::main_window();
    rt::Value nnoask = tnnoask;
    // An existing timer is replaced, so there is one at a time, and the new one carries nnoask 1
    // whatever was passed.
    if (screen.member(jtmrquit::kName)) {
        screen.remove_object(jtmrquit::kName);
        nnoask = rt::Value(1);
    }
    auto* timer = screen.add_object<jtmrquit>(std::string(jtmrquit::kName));
    timer->set_property("nnoask", nnoask);
    timer->set(ui::Prop::Interval, rt::Value(kFirstTickMs));
    // Enabled last, once nnoask and the first interval of 500 are in place; on_timer then
    // lengthens the interval to 1000.
    timer->set_enabled(true);
}

}  // namespace

void quitapp(const rt::Value& tnnoask) {
    rt::ProgramScope scope("quitapp");
    log_callers("Aufruf quitapp!Aufruf von: ", "_");
    const double level = question_level(tnnoask);

    // The first request brings the count to 1 and passes; another one while that end is under way
    // goes above 1 and forces it.
    if (raise_ncancel() > 1) {
        quit_all();
        return;
    }
    if (std::optional<double> g = gnabbruch(); !g || *g == -1) mark_ending();

    if (host::flag(host::kApp, "lnoend") && !ends_against_lnoend()) {
        // Back to 0, so the next request counts as a first one and is not forced.
        set_ncancel(0);
        return;
    }
    // gnabbruch is read afresh, since mark_ending may have run in between. A missing or
    // non-numeric value does not equal 0.0, so no question is put then.
    if (level != 0 && gnabbruch() == 0.0) {
        int answer = ask_to_end(level);
        // No answer is no consent: the question warns that input may be lost.
        if (answer == kNo || answer == kTimedOut) {
            set_ncancel(0);
            return;
        }
    }

    proclib::HostObject* app = host::object(host::kApp);
    if (!app) {
        quit_on_shutdown_ignoring_errors();
        ui::quit_runtime();
        return;
    }
    basedat::put(*app, "lprogende", rt::Value(true));
    // The ending is marked before the timer starts, so the marks are in place by its first tick.
    mark_ending();
    start_quit_timer(tnnoask);
}

void quit_all() {
    rt::ProgramScope scope("quit_all");
    log_callers("Aufruf quit_all! Aufruf von: ", "/");
    set_ncancel(1);
    quit_on_shutdown_ignoring_errors();
    // An attempt that throws a standard exception and one that simply returns are treated alike:
    // the next follows, up to ten.
    for (int attempt = 0; attempt < kQuitAttempts; ++attempt) {
        try {
            ui::quit_runtime();
        } catch (const std::exception&) {
            // A failed attempt: the next one follows.
        }
    }
    // Reached when no attempt ended the process; the event loop is then told to finish.
    ui::quit(0);
}

void register_shutdown_procedures() {
    rt::procedures().add("quitapp", [](rt::Arguments& args) {
        // A call without an argument passes a logical false, which gives level 0 and so no
        // "Programmende" question.
        quitapp(args.passed(0) ? args[0] : rt::Value(false));
        return rt::Value(true);
    });
    rt::procedures().add("quit_all", [](rt::Arguments&) {
        quit_all();
        return rt::Value(true);
    });
}

}  // namespace baseclasslib
