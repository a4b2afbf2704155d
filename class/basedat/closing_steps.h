// What the framework's two ending timers (the quit timer and the time-out
// reset) share: saving the main window's data sets, releasing the open forms
// in backward passes, and rolling back open transactions within a bound. Each
// timer keeps its own order, texts and time-outs around them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"
#include "platform/ui/form.h"

namespace basedat::closing {

// Runs Tryupdateall() of every data set of the main window: a user-defined
// property that holds an object with a text property `dataset`. before_each
// gets the property's name first. False when any of them answered false.
bool save_data_sets(const std::function<void(const std::string& property)>& before_each = {});

// The base class of an open form as the run time names it ("form").
std::string base_class(const ui::Form& form);
// Whether the base class is a form, in any case (not a toolbar).
bool is_form(const ui::Form& form);

struct Pass {
    // Which forms the pass releases; all when empty.
    std::function<bool(const ui::Form&)> which{};
    // Runs on each form before its release.
    std::function<void(ui::Form&)> prepare{};
    // Pending events are processed after each release.
    bool events_after_each = false;
};

// Releases the open forms that the pass picks, from the last to the first.
void release_pass(const Pass& pass);

// While a transaction is open it is rolled back, for at most 20 seconds of the
// run time's clock; a failing rollback is passed over.
void roll_back_transactions();

// A text property of a host object; "" when the object or the text is missing.
std::string host_text(std::string_view object, std::string_view property);

// Calls the host object's operation when the object has it.
void call_host(std::string_view object, std::string_view operation,
               const std::vector<rt::Value>& arguments = {});

// Calls a registered procedure by name; a name not registered is passed over.
void call_named(std::string_view name, std::vector<rt::Value> arguments = {});

// A member of the main window of that name, else an object its property of
// that name holds; nullptr when neither.
ui::Object* main_window_object(std::string_view name);

}  // namespace basedat::closing
