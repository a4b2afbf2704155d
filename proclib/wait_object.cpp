// warte, WartUpdate and wartweg over the wait forms, with the form held by the
// public variable owarte.
#include "proclib/wait_object.h"

#include <memory>
#include <string_view>

#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/ui/event_loop.h"
#include "proclib/arguments.h"
#include "proclib/service_mode.h"
#include "proclib/wait_forms.h"

namespace proclib {

namespace {

constexpr std::string_view kVariable = "owarte";

// The wait form owarte holds; nullptr when it holds none or one already gone.
std::shared_ptr<WaitForm> held_form() {
    const std::optional<rt::Value> v = rt::variables().get(kVariable);
    if (!v || v->kind() != rt::Kind::Object || v->is_null()) return nullptr;
    return std::dynamic_pointer_cast<WaitForm>(v->as_object());
}

std::shared_ptr<WaitForm> new_form(bool toplevel, bool thermometer) {
    if (thermometer) return ui::create_form<ProgressWaitForm>();
    if (toplevel) return ui::create_form<TopWaitForm>();
    return ui::create_form<WaitForm>();
}

// Lets the form paint and refreshes it; a failure here does not matter.
void settle(WaitForm& form) {
    ui::process_events();
    (void)rt::error_of([&] { form.refresh(); });
}

}  // namespace

void warte(const rt::Value& tctitle, const rt::Value& tltoplevel, const rt::Value& tltermometer) {
    if (in_service_mode()) return;
    std::shared_ptr<WaitForm> form = held_form();
    const bool thermometer = is_true(tltermometer);
    if (!form || is_true(form->get_property("lthermometer")) != thermometer) {
        if (form) form->release();
        rt::variables().release(kVariable);
        form = new_form(is_true(tltoplevel), thermometer);
        if (!form) return;
        rt::variables().declare_public(kVariable, rt::Value()) = rt::Value(rt::ObjectRef(form));
    }
    form->describe(tctitle);
    form->show(0);
    settle(*form);
}

void WartUpdate(const rt::Value& tperzent, const rt::Value& tcbeschreib) {
    if (std::shared_ptr<WaitForm> form = held_form()) form->update(tperzent, tcbeschreib);
}

void wartweg() {
    const std::optional<rt::Value> v = rt::variables().get(kVariable);
    if (!v || v->kind() != rt::Kind::Object) return;
    if (std::shared_ptr<WaitForm> form = held_form()) form->release();
    rt::variables().release(kVariable);
}

}  // namespace proclib
