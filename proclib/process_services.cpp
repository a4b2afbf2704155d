// The own process and its session: the working set, pauses, remote sessions
// and the system metrics.
#include <cstdlib>
#include <string_view>

#include "platform/os/bindings.h"
#include "platform/os/system_info.h"
#include "platform/runtime/case_blind.h"
#include "platform/ui/metrics.h"
#include "proclib/api_binding.h"
#include "proclib/arguments.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {

constexpr ApiFunction kCurrentProcess{"GetCurrentProcess", "kernel32", "GetCurrentProcess"};
constexpr ApiFunction kWorkingSetSize{"SetProcessWorkingSetSize", "kernel32",
                                      "SetProcessWorkingSetSize"};
constexpr ApiFunction kSleep{"Sleep", "kernel32", "Sleep"};
constexpr ApiFunction kSystemMetrics{"GetSystemMetrics", "user32", "GetSystemMetrics"};

// Asked for by jIsRemote and answered apart from the screen metrics in system_metric.
constexpr int kRemoteSession = 4096;

// The metrics of this system's screen and style, by the system's indexes.
rt::Value system_metric(rt::Arguments& args) {
    // An index that is no whole number becomes -1, which matches no case and so gives 0.
    const int64_t index = whole_or(args[0], -1);
    if (index == kRemoteSession) return rt::Value(os::remote_desktop_session() ? 1 : 0);
    const ui::ScreenMetrics m = ui::screen_metrics();
    switch (index) {
        case 0:
            return rt::Value(m.screen_width);
        case 1:
            return rt::Value(m.screen_height);
        case 2:
        case 3:
            return rt::Value(m.scroll_bar_width);
        case 4:
            return rt::Value(m.title_height);
        case 15:
            return rt::Value(m.menu_bar_height);
        case 16:
            return rt::Value(m.usable_width);
        case 17:
            return rt::Value(m.usable_height);
        case 32:
            return rt::Value(m.frame_width);
        case 33:
            return rt::Value(m.frame_height);
        default:
            // An index not listed gives 0, which a caller cannot tell from a metric that is really
            // 0.
            return rt::Value(0);
    }
}

}  // namespace

// Both functions are bound before either is called, because the process handle from the first is
// an argument of the second. Results are not checked, so a failed trim goes unnoticed.
void ReduceMemory() {
    bind_anew(kCurrentProcess);
    bind_anew(kWorkingSetSize);
    rt::Arguments none;
    // With -1 for both the minimum and the maximum size, Windows removes as many pages as possible
    // from the working set instead of setting limits.
    rt::Arguments trim({call_bound(kCurrentProcess, none), rt::Value(-1), rt::Value(-1)});
    call_bound(kWorkingSetSize, trim);
}

// Blocks the calling thread for the whole time, so no window of that thread responds meanwhile.
void jSleep(const rt::Value& tnmilliseconds) {
    bind_anew(kSleep);
    rt::Arguments args({tnmilliseconds});
    call_bound(kSleep, args);
}

bool jIsRemote() {
    const char* session = std::getenv("SESSIONNAME");
    // Remote Desktop sessions have names such as RDP-Tcp#0, so the first three characters decide,
    // in any case. A missing variable or another name proves nothing, and the system metric is
    // asked instead.
    if (session && rt::fold_case(std::string_view(session).substr(0, 3)) == rt::fold_case("RDP"))
        return true;
    return callsysmetrics(rt::Value(kRemoteSession)) != 0;
}

int callsysmetrics(const rt::Value& tnindex) {
    // Answered before anything is bound or called.
    if (omitted(tnindex)) return 0;
    // Binds system_metric only when the name is still free; a binding already there is kept and
    // answers the call.
    if (!os::is_bound(kSystemMetrics.name))
        os::bind(kSystemMetrics.name, kSystemMetrics.library, kSystemMetrics.function,
                 system_metric);
    rt::Arguments args({tnindex});
    return integer_result(call_bound(kSystemMetrics, args));
}

}  // namespace proclib
