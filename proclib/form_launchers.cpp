// The form launchers over the procedure registry and the main window's Forms.
#include "proclib/form_launchers.h"

#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/ui/main_window.h"
#include "platform/ui/mouse_pointer.h"

namespace proclib {

namespace {

// Opens forms through entries of the procedure registry and brings their results back to the
// caller. Class launchers get a form object from the entry, show it and then read its result,
// while a form file's entry does the whole run itself. The calls without arguments pass an empty
// list to the full versions. Registry calls go through one helper, which turns a wrong argument
// count or an unregistered name into a raised error.
constexpr std::string_view kFormFileExtension = "scx";
constexpr size_t kMostArguments = 4;

// While alive, the main window shows the hourglass; then its pointer as before.
class Hourglass {
public:
    // The pointer is read before it is replaced, so nested launchers each put back what they
    // found.
    Hourglass() : saved_(ui::main_window().get(ui::Prop::MousePointer)) {
        ui::main_window().set(ui::Prop::MousePointer, rt::Value(ui::kPointerHourglass));
    }
    ~Hourglass() { ui::main_window().set(ui::Prop::MousePointer, saved_); }
    // A copy would restore the pointer a second time, at the end of its own life.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    rt::Value saved_;
};

// Runs the registry's entry with the arguments; nothing registered under the
// name raises `missing`. nullopt when a raised error was continued.
std::optional<rt::Value> run_entry(std::string_view name, rt::Arguments& args, int missing) {
    return rt::guarded<rt::Value>([&]() -> rt::Result<rt::Value> {
        // Checked before the call, so a form never starts with a fifth argument.
        if (args.count() > kMostArguments) return rt::Fault(rt::kErrInvalidArgument);
        if (std::optional<rt::Value> result = rt::procedures().call(name, args))
            return std::move(*result);
        return rt::Fault(missing, "", std::string(name));
    });
}

// The form's uretval, when the form still exists after its show.
std::optional<rt::Value> result_of(const ui::Form& form) {
    // A released form is not asked for its property; the caller then falls back on its own
    // default.
    if (form.released() || !form.has_property(kResult)) return std::nullopt;
    return form.get_property(kResult);
}

}  // namespace

std::shared_ptr<ui::Form> form_of_class(std::string_view class_name, rt::Arguments& args) {
    std::optional<rt::Value> made = run_entry(class_name, args, rt::kErrClassNotFound);
    if (!made || made->kind() != rt::Kind::Object) return nullptr;
    // An object that is not a form also ends up as nullptr here.
    return std::dynamic_pointer_cast<ui::Form>(made->as_object());
}

rt::Value DoModalForm(std::string_view tcclassname) {
    rt::Arguments none;
    return DoModalForm(tcclassname, none);
}

rt::Value DoModalForm(std::string_view tcclassname, rt::Arguments& tuparms) {
    rt::PrivateFrame frame;
    // Declared before the form is made, so that code running during its creation can already
    // assign the result.
    frame.declare(kResultSlot, rt::Value(false));
    Hourglass hourglass;
    if (std::shared_ptr<ui::Form> form = form_of_class(tcclassname, tuparms)) {
        form->show();
        // A uretval on a surviving form overrides whatever was assigned to x_RetVal; without one,
        // the assigned value stands.
        if (std::optional<rt::Value> result = result_of(*form))
            rt::variables().set(kResultSlot, std::move(*result));
        if (!form->released()) form->release();
    }
    return rt::variables().get(kResultSlot).value_or(rt::Value(false));
}

rt::Value DoForm(std::string_view tcclassname) {
    rt::Arguments none;
    return DoForm(tcclassname, none);
}

rt::Value DoForm(std::string_view tcclassname, rt::Arguments& tuparms) {
    Hourglass hourglass;
    std::shared_ptr<ui::Form> form = form_of_class(tcclassname, tuparms);
    if (!form) return rt::Value(true);
    form->show();
    // Read before the form is handed over in the next step, since the pointer is empty after the
    // move.
    rt::Value result = result_of(*form).value_or(rt::Value(true));
    ui::let_go(std::move(form));
    return result;
}

rt::Value RunForm(std::string_view tcformname) {
    rt::Arguments none;
    return RunForm(tcformname, none);
}

rt::Value RunForm(std::string_view tcformname, rt::Arguments& tuparms) {
    std::optional<rt::Value> result = run_entry(
        files::default_extension(tcformname, kFormFileExtension), tuparms, rt::kErrFileNotFound);
    // The form has already run by now; without arguments its unload value is simply dropped.
    if (tuparms.count() == 0 || !result) return rt::Value(false);
    return std::move(*result);
}

void DoSingelForm(std::string_view tcformname) {
    const rt::Value wanted(rt::upper(tcformname));
    // A copy: showing a form may open or release others.
    const std::vector<std::shared_ptr<ui::Form>> forms = ui::main_window().forms();
    for (const std::shared_ptr<ui::Form>& form : forms) {
        if (form->released()) continue;
        // A comparison that yields no answer counts as no match.
        if (rt::equals(wanted, rt::Value(rt::upper(form->name()))).value_or(false)) {
            form->show();
            return;
        }
    }
    RunForm(tcformname);
}

rt::Value aktivform() {
    ui::Form* form = ui::main_window().active_form();
    if (!form || form->released()) return rt::Value(rt::ObjectRef());
    // The returned value shares ownership of the form object with its other holders.
    return rt::Value(form->shared_from_this());
}

bool dummy() {
    return true;
}

}  // namespace proclib
