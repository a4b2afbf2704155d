// jtmrapp: the application timer a host places on its main window. Every 20
// seconds, while the host's station login is active, it reports the
// station's state to the host, runs the host's lock timer on every third
// tick, watches the user's activity for the two idle time-outs (the host's
// GUI time-out, then the program's end), and carries out a central shutdown
// that the marker file "killit.out" in the data folder asks for, after a
// countdown of 300 seconds.
//
// Activity is a change, between two ticks, of the last key, the selected
// work area's alias and record, the active control, or the count of the
// user's key presses, clicks and wheel turns: so mouse work, or the same key
// pressed again, keeps a working user from the time-out too.
//
// The marker counts only as a regular file (no link, no folder) owned by an
// account of oappcnf.ckillitowner (names separated by ","), or, while that
// setting is empty or missing, by the data folder's owner; any other marker
// is logged and ignored, so no one who can merely write into the data folder
// can shut every station down.
#pragma once

#include <cstdint>
#include <string>

#include "class/basedat/jtimer.h"

namespace basedat {

class jtmrapp : public jtimer {
public:
    static constexpr double kTickMs = 20000;

    jtmrapp();

    // nstartdelay = tndelay seconds (empty gives 0), tstart = now, then the
    // timer class's own initialisation.
    bool Init(const rt::Value& tndelay = {});

protected:
    void on_timer() override;

private:
    // The start delay's report, with the timers switched on while it lasts.
    void report_start_delay();
    // Steps 8 and 9 of a tick: the normal watch, or the shutdown under way.
    void watch_station();
    void run_shutdown();
    // The activity test and the idle time-outs.
    void watch_activity();
    bool noticed_activity();
    void after_idle_time();
    void look_for_marker();
    bool marker_counts(const std::string& marker);
    void switch_on();

    uint64_t last_input_count_;
};

}  // namespace basedat
