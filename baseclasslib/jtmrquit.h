// jtmrquit: the quit timer that quitapp places on the main window. Over ticks
// a second apart it saves the data sets, closes the forms one per tick, logs
// the station out, releases locks and objects, rolls back, disconnects the
// mapped drives and ends the host's event loop; the fifth tick forces the end.
// A failing step of a tick is passed over without a message.
#pragma once

#include <string>
#include <string_view>

#include "class/basedat/jtimer.h"

namespace baseclasslib {

class jtmrquit : public basedat::jtimer {
public:
    static constexpr std::string_view kName = "JTMRQUIT";

    jtmrquit();

    // Puts the wait-window error handler in force again and shows nothing.
    void Error(int tnError, const std::string& tcMethod, int tnLine);

protected:
    void on_timer() override;
    rt::Resolution on_error(const rt::Error& error) override;

private:
    // One round of step 9; false when it closed an active form and the tick ends.
    bool close_and_release();
    void release_main_window_members();
    void disconnect_drives();
};

}  // namespace baseclasslib
