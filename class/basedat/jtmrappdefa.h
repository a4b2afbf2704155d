// jtmrappdefa: the time-out reset. Enabled by the host after an idle time-out,
// it saves the data sets, closes the open forms one per tick five seconds
// apart, closes what is left in backward passes, rolls back, and then puts the
// application's working environment back and ends the host's event loop, so
// the host shows its start screen again; when forms stay open it marks the
// program as ending instead. Between ticks it parks at 10,000,000 ms.
#pragma once

#include "class/basedat/jtimer.h"

namespace basedat {

class jtmrappdefa : public jtimer {
public:
    static constexpr double kParkedMs = 10'000'000;

    jtmrappdefa();

protected:
    void on_timer() override;

private:
    void park();
    // Closes the form at nappdefacount and hands over to the next tick; false
    // when no form there closed.
    bool close_next_form();
    void mark_program_ending();
    void restore_environment();
};

}  // namespace basedat
