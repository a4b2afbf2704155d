// The time-out reset's tick.
#include "class/basedat/jtmrappdefa.h"

#include "class/basedat/closing_steps.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/ui/application.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shutdown_handler.h"
#include "platform/ui/status_text.h"
#include "proclib/host_objects.h"

namespace basedat {

namespace {

constexpr double kNextFormMs = 5000;

namespace host = proclib::host;

// A host object that is not registered is passed over, so the steps after this call run with or
// without it.
void set_host_flag(std::string_view object, std::string_view property, bool on) {
    if (proclib::HostObject* o = host::object(object)) put(*o, property, rt::Value(on));
}

}  // namespace

// The timer is created switched off, so nothing happens until the host enables it. The first tick
// then comes after half a second, because the parked interval is set only once a tick has begun.
jtmrappdefa::jtmrappdefa() {
    add_class("jtmrappdefa");
    set_enabled(false);
    set(ui::Prop::Interval, rt::Value(500.0));
}

// Switches the timer off as well as setting the long interval, so only close_next_form, or the
// host, starts another tick.
void jtmrappdefa::park() {
    set_enabled(false);
    set(ui::Prop::Interval, rt::Value(kParkedMs));
}

void jtmrappdefa::on_timer() {
    ui::MainWindow& screen = ui::main_window();
    // Parking comes first because the saving, the message box and the event processing below can
    // take long, and no second tick may start meanwhile.
    park();
    // Stays true over all ticks of the reset. Both endings, mark_program_ending and
    // restore_environment, put it back to false.
    put(screen, "ltimeout", rt::Value(true));

    // Runs again on every tick, so data sets are saved before each further form closes. A failure
    // is reported but does not stop the reset.
    if (!closing::save_data_sets()) {
        // The platform's own box: it shows in service mode too.
        ui::message_box("Nicht alle Daten konnten gespeichert werden!", 4144,
                        closing::host_text(host::kAppConfig, "cappnamelong"), 10000);
    }
    // A form was closed and the timer is running again at 5000 ms. The passes below are reached
    // only in the tick that finds no further form to close.
    if (close_next_form()) return;
    park();

    // The passes go from narrow to wide: first what is_form accepts, made visible before its
    // release, then objects whose base class is "form", then whatever is left.
    closing::release_pass({.which = closing::is_form, .prepare = [](ui::Form& f) {
                               if (!f.visible()) f.set_visible(true);
                           }});
    closing::release_pass(
        {.which = [](const ui::Form& f) { return closing::base_class(f) == "form"; }});
    ui::process_events();
    closing::release_pass({});
    // The second unfiltered pass gives whatever outlasted the first one another try before the
    // forms are counted.
    closing::release_pass({});
    // Comes after the passes, so transactions still open once the forms have been released are
    // rolled back before either ending is chosen.
    closing::roll_back_transactions();

    if (!screen.forms().empty()) {
        mark_program_ending();
        return;
    }
    restore_environment();
    if (logical_of(screen, "ShutItDown").value_or(false)) {
        closing::call_named("quitapp", {rt::Value(0)});
    }
}

// nappdefacount is a position counted from 1 that lives on the main window between ticks; missing
// or -1 starts it at 1. It is not advanced after a close, because the next form moves into the
// gap. With A, X, B, where is_form rejects X, position 1 closes A, the next tick skips X and
// closes B at position 2, and the third finds 2 beyond the one entry left and returns false.
bool jtmrappdefa::close_next_form() {
    ui::MainWindow& screen = ui::main_window();
    if (screen.forms().empty()) return false;
    std::optional<double> at = number_of(screen, "nappdefacount");
    if (!at || *at == -1) put(screen, "nappdefacount", rt::Value(1));
    for (;;) {
        double position = number_of(screen, "nappdefacount").value_or(0);
        const auto& forms = screen.forms();
        if (position < 1 || position > double(forms.size())) return false;
        const size_t index = size_t(position) - 1;
        if (closing::is_form(*forms[index])) {
            // The name is copied before the release, since the form may no longer exist
            // afterwards.
            const std::string noted = forms[index]->name();
            forms[index]->release();
            // A form that refused its release still stands where it stood.
            bool refused = index < forms.size() && forms[index]->name().starts_with(noted);
            if (!refused) {
                set(ui::Prop::Interval, rt::Value(kNextFormMs));
                set_enabled(true);
                return true;
            }
        }
        // Reached for an entry that is no form or that refused its release, so one stubborn form
        // cannot hold up those behind it.
        put(screen, "nappdefacount", rt::Value(position + 1));
    }
}

// The shutdown handler is removed before the quit, so it is no longer in place when the event loop
// ends. After release() only the main window is touched, not this object.
void jtmrappdefa::mark_program_ending() {
    ui::clear_shutdown_handler();
    rt::variables().declare_public("gprogrammabbruch") = rt::Value(true);
    set_host_flag(host::kApp, "lprogende", true);
    ui::quit(0);
    release();
    put(ui::main_window(), "ltimeout", rt::Value(false));
}

void jtmrappdefa::restore_environment() {
    table::Session::default_session().make_current();
    // The procedure library is linked in: it is callable from all code already.
    closing::call_host(host::kApp, "envir_rest");
    // The UI layer keeps no key assignments of its own to drop.
    closing::call_host(host::kApp, "setkey");
    // CONFIRM is switched on only by a numeric 1; a missing property, another type or another
    // number switches it off.
    std::optional<rt::Value> confirm = host::property(host::kConfig, "nisconfirm");
    rt::settings().set("CONFIRM",
                       rt::Value(confirm && confirm->is_numeric() && confirm->as_number() == 1));
    rt::settings().set("TALK", rt::Value(true));
    ui::clear_status_text();
    ui::quit(0);
    if (proclib::HostObject* data = host::object(host::kData);
        data && logical_of(*data, "lisdatainteg"))
        put(*data, "lisdatainteg", rt::Value(false));
    put(ui::main_window(), "ltimeout", rt::Value(false));
    set_host_flag(host::kApp, "listimeout", false);
    // The timer gives itself up last, so a further reset needs a new object.
    release();
}

}  // namespace basedat
