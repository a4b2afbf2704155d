// The system functions on the program's windows: device contexts for their
// screens' resolution, the clipboard, and the outside library that prints a
// window's image on the current printer.
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <map>
#include <mutex>

#include "platform/os/last_error.h"
#include "platform/os/printers.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"
#include "platform/os/windows.h"
#include "platform/runtime/settings.h"

namespace os::calls {

namespace {

// Gives out device contexts as plain numbers, answers resolution queries through them, clears the
// clipboard and prints window images. One state under a mutex holds the context table and the
// clipboard flag. get_dc adds a context, get_device_caps looks it up and release_dc removes it;
// emptying the clipboard needs an open before it, and a close ends the turn.
constexpr int32_t kLogPixelsX = 88;
constexpr int32_t kLogPixelsY = 90;

struct WindowState {
    std::mutex mutex;
    std::map<int32_t, int32_t> contexts;  // device context: its window (0, the screen)
    int32_t next_context = 0x2010;
    bool clipboard_open = false;
};

WindowState& state() {
    static WindowState s;
    return s;
}

// The screen a window is on; the primary screen for the screen's own context.
QScreen* screen_of(int32_t window) {
    if (!QGuiApplication::instance()) return nullptr;
    QWidget* w = window_of(window);
    // A window gone since get_dc gives null here, so its context goes on answering for the primary
    // screen.
    return w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

rt::Value get_dc(rt::Arguments& a) {
    const int32_t window = integer_argument(a, 0);
    if (window != 0 && !window_of(window)) return failed_call(kErrorInvalidWindowHandle);
    WindowState& s = state();
    std::lock_guard lock(s.mutex);
    // Numbers go up by 4 and are not reused after a release: 0x2010, then 0x2014. Asking twice for
    // one window gives two contexts, each released on its own.
    const int32_t context = s.next_context;
    s.next_context += 4;
    s.contexts.emplace(context, window);
    return rt::Value(int(context));
}

rt::Value release_dc(rt::Arguments& a) {
    WindowState& s = state();
    std::lock_guard lock(s.mutex);
    // The context is argument 1; argument 0 is not read. Releasing the same context twice gives 0
    // the second time.
    return rt::Value(s.contexts.erase(integer_argument(a, 1)) ? 1 : 0);
}

rt::Value get_device_caps(rt::Arguments& a) {
    int32_t window = 0;
    {
        // The lock covers just the table lookup; the window number is copied out so that the
        // screen is asked without holding it.
        WindowState& s = state();
        std::lock_guard lock(s.mutex);
        auto it = s.contexts.find(integer_argument(a, 0));
        if (it == s.contexts.end()) return rt::Value(0);
        window = it->second;
    }
    const int32_t index = integer_argument(a, 1);
    QScreen* screen = screen_of(window);
    if (!screen) return rt::Value(0);
    // The cast drops the fraction: 96.7 dots per inch answer 96.
    if (index == kLogPixelsX) return rt::Value(int(screen->logicalDotsPerInchX()));
    if (index == kLogPixelsY) return rt::Value(int(screen->logicalDotsPerInchY()));
    return rt::Value(0);
}

rt::Value open_clipboard(rt::Arguments&) {
    WindowState& s = state();
    std::lock_guard lock(s.mutex);
    // The flag records no owner, so a second open fails until close_clipboard, even from the same
    // caller.
    if (s.clipboard_open) return failed_call(kErrorAccessDenied);
    s.clipboard_open = true;
    return rt::Value(1);
}

rt::Value empty_clipboard(rt::Arguments&) {
    {
        WindowState& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.clipboard_open) return failed_call(kErrorClipboardNotOpen);
    }
    if (!QGuiApplication::instance()) return failed_call(kErrorAccessDenied);
    QGuiApplication::clipboard()->clear();
    return rt::Value(1);
}

rt::Value close_clipboard(rt::Arguments&) {
    WindowState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.clipboard_open) return failed_call(kErrorClipboardNotOpen);
    s.clipboard_open = false;
    return rt::Value(1);
}

rt::Value print_window(rt::Arguments& a) {
    QWidget* window = window_of(integer_argument(a, 0));
    if (!window) return failed_call(kErrorInvalidWindowHandle);
    if (!print_window_image(window, rt::settings().printer, text_argument(a, 5)))
        return failed_call(kErrorInvalidPrinterName);
    return rt::Value(1);
}

}  // namespace os::calls
