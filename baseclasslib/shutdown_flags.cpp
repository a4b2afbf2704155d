// The orderly end's flags and its caller trace.
#include "baseclasslib/shutdown_flags.h"

#include <string>
#include <vector>

#include "class/basedat/object_values.h"
#include "platform/runtime/call_stack.h"
#include "platform/runtime/variables.h"
#include "platform/ui/main_window.h"
#include "proclib/host_objects.h"

namespace baseclasslib {

namespace {
// Stores the end's flags as a main window property and a public variable, so that code anywhere in
// the application can read them, and writes a short call chain to the log.
constexpr size_t kCallersTraced = 3;
}  // namespace

double raise_ncancel() {
    ui::MainWindow& screen = ui::main_window();
    double count = basedat::number_of(screen, "ncancel").value_or(0) + 1;
    basedat::put(screen, "ncancel", rt::Value(count));
    return count;
}

void set_ncancel(double count) {
    basedat::put(ui::main_window(), "ncancel", rt::Value(count));
}

void mark_ending() {
    rt::variables().declare_public("gnabbruch") = rt::Value(1);
}

void log_callers(std::string_view text, std::string_view joiner) {
    std::vector<const rt::Frame*> frames = rt::call_stack::frames();
    // The comparison comes first because size_t cannot go below zero. Six frames give 6 - 3 - 1 =
    // 2, so frames 2 to 5 are logged; with four or fewer it starts at 0.
    size_t first = frames.size() > kCallersTraced + 1 ? frames.size() - kCallersTraced - 1 : 0;
    std::string chain;
    for (size_t i = first; i < frames.size(); ++i) {
        if (i > first) chain += joiner;
        chain += frames[i]->name;
    }
    proclib::host::setwrtlog(std::string(text) + chain, -9);
}

}  // namespace baseclasslib
