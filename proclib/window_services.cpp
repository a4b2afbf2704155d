// The screen resolution of a form, the clipboard and printing a window,
// through the system's functions.
#include "platform/os/windows.h"
#include "platform/runtime/arguments.h"
#include "platform/ui/main_window.h"
#include "proclib/api_binding.h"
#include "proclib/api_wrappers.h"
#include "proclib/arguments.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {

// Reaches system functions through descriptors that name the function and its library. Each
// descriptor is bound with bind_unless_bound before call uses it, and window_handle supplies the
// window numbers the functions work on.
constexpr ApiFunction kDeviceCaps{"GetDeviceCaps", "gdi32", "GetDeviceCaps"};
constexpr ApiFunction kOpenClipboard{"OpenClipboard", "user32", "OpenClipboard"};
constexpr ApiFunction kEmptyClipboard{"EmptyClipboard", "user32", "EmptyClipboard"};
constexpr ApiFunction kCloseClipboard{"CloseClipboard", "user32", "CloseClipboard"};
// Bound under a name of its own, so that it never takes printwindow's place.
constexpr ApiFunction kPrintWindow{"dib_printwindow", "DIBAPI32", "printwindow"};

constexpr int kLogPixelsY = 90;

rt::Value call(const ApiFunction& f, std::vector<rt::Value> arguments) {
    rt::Arguments args(std::move(arguments));
    return call_bound(f, args);
}

}  // namespace

// An object that belongs to no form is treated like a null one: both pass nullptr on to
// os::window_handle.
int window_handle(ui::Object* toform) {
    ui::Form* form = toform ? toform->form() : nullptr;
    return os::window_handle(form ? form->widget() : nullptr);
}

int jgetscrDPI(ui::Object* toform) {
    bind_unless_bound(kDeviceCaps);
    const Value window(window_handle(toform));
    const Value context(GetDC(window));
    // The value must be read while the device context is still held; ReleaseDC then gives it back
    // with the same window it was taken for.
    const int dpi = integer_result(call(kDeviceCaps, {context, Value(kLogPixelsY)}));
    ReleaseDC(window, context);
    return dpi;
}

void jEmptyClip() {
    for (const ApiFunction* f : {&kOpenClipboard, &kEmptyClipboard, &kCloseClipboard})
        bind_unless_bound(*f);
    // Windows empties the clipboard only while it is open, and other programs cannot open it until
    // it is closed, so these three calls keep their order.
    call(kOpenClipboard, {Value(0)});
    call(kEmptyClipboard, {});
    call(kCloseClipboard, {});
}

void printwindow(const rt::Value& tnhwnd) {
    ui::MainWindow& main = ui::main_window();
    ui::Form* active = main.active_form();
    const int64_t given = whole_or(tnhwnd, -1);
    const int window = given < 0    ? window_handle(active ? active : &main)
                       : given == 0 ? window_handle(&main)
                                    : int(given);
    std::string job =
        active ? trimmed(text_or_empty(active->get(ui::Prop::Caption))) : std::string();
    // The zero byte becomes part of the text itself, so the job name carries its own terminator
    // even when it is empty.
    job += '\0';
    bind_unless_bound(kPrintWindow);
    call(kPrintWindow, {Value(window), Value(1), Value(1), Value(0), Value(0), Value(job)});
}

}  // namespace proclib
