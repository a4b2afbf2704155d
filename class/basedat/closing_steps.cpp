// The ending timers' shared steps.
#include "class/basedat/closing_steps.h"

#include <memory>
#include <vector>

#include "class/basedat/object_values.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/procedures.h"
#include "platform/table/transactions.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/main_window.h"
#include "proclib/host_objects.h"

namespace basedat::closing {

namespace {

// Provides the separate steps for shutting down what the main window holds: saving data sets,
// releasing forms, rolling back transactions, and reaching host objects or procedures by name. No
// state is kept between the calls, so their order rests with the caller. Saving finds its objects
// through the main window's added properties, releasing through its list of forms.
constexpr int64_t kRollbackBoundMs = 20000;

// The object a data-set property holds, when it is one.
proclib::HostObject* data_set(const rt::Value& v) {
    // The text property is what marks a data set; any other object is passed over. The pointer
    // returned does not own the object.
    if (v.kind() != rt::Kind::Object || v.is_null()) return nullptr;
    auto* o = dynamic_cast<proclib::HostObject*>(v.as_object().get());
    if (!o || !o->has_property("dataset") || !o->get_property("dataset").is_text()) return nullptr;
    return o;
}

}  // namespace

bool save_data_sets(const std::function<void(const std::string&)>& before_each) {
    ui::MainWindow& screen = ui::main_window();
    bool all_saved = true;
    for (const std::string& name : screen.added_properties()) {
        // Keeps the object alive while set points to it, even if the callback or the update
        // replaces the property.
        rt::Value held = screen.get_property(name);
        proclib::HostObject* set = data_set(held);
        if (!set) continue;
        if (before_each) before_each(name);
        // Only a logical false counts as a failure; a missing operation or an answer of another
        // kind does not. The loop goes on after a failure so the remaining sets still get their
        // update.
        std::optional<rt::Value> saved = set->call("Tryupdateall");
        if (saved && saved->kind() == rt::Kind::Logical && !saved->as_logical()) all_saved = false;
    }
    return all_saved;
}

std::string base_class(const ui::Form& form) {
    // The last entry of the class chain is taken as the base, so the chain must not be empty.
    return form.class_chain().back();
}

bool is_form(const ui::Form& form) {
    return rt::same_name(base_class(form), "form");
}

void release_pass(const Pass& pass) {
    // A copy: releasing takes a form out of the list, and its closing code may
    // open or close others.
    std::vector<std::shared_ptr<ui::Form>> open = ui::main_window().forms();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        ui::Form& form = **it;
        // Tested at each turn, because a form released earlier in the pass may have closed this
        // one: with A, B and C open, C's closing code can release B before its turn comes.
        if (form.released() || (pass.which && !pass.which(form))) continue;
        if (pass.prepare) pass.prepare(form);
        form.release();
        if (pass.events_after_each) ui::process_events();
    }
}

void roll_back_transactions() {
    // The bound ends the loop when a rollback fails to lower the level, which would otherwise
    // repeat forever.
    const int64_t until = ui::clock_ms() + kRollbackBoundMs;
    while (table::transaction_level() > 0 && ui::clock_ms() < until) table::rollback();
}

std::string host_text(std::string_view object, std::string_view property) {
    std::optional<rt::Value> v = proclib::host::property(object, property);
    return v && v->is_text() ? v->as_text() : std::string();
}

void call_host(std::string_view object, std::string_view operation,
               const std::vector<rt::Value>& arguments) {
    if (proclib::HostObject* o = proclib::host::object(object)) o->call(operation, arguments);
}

void call_named(std::string_view name, std::vector<rt::Value> arguments) {
    rt::Arguments args(std::move(arguments));
    rt::procedures().call(name, args);
}

ui::Object* main_window_object(std::string_view name) {
    ui::MainWindow& screen = ui::main_window();
    // A member hides a property of the same name, as it is looked up first.
    if (ui::Object* member = screen.member(name)) return member;
    // The reference obtained here ends with the statement, so the pointer is good only while
    // something else holds the object.
    return dynamic_cast<ui::Object*>(proclib::host::main_window_member(name).get());
}

}  // namespace basedat::closing
