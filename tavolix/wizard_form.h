// Jform1: the repair wizard, the tool's one window. It holds the wizard's
// state as form properties, lays its controls out in rows, one row to a step,
// and hands each button's press to its step (wizard_steps.h).
#pragma once

#include "class/basedat/jform.h"

namespace tavolix {

// The size the wizard is laid out for; the resizer scales from it.
inline constexpr double kWizardDesignWidth = 1007;
inline constexpr double kWizardDesignHeight = 722;

class Jform1 : public basedat::jform {
public:
    Jform1();

protected:
    bool on_load() override;
    bool on_init() override;

private:
    void add_heading_and_table();
    void add_steps();
    void add_memo_warning();
    void add_actions_and_hints();
};

// The environment the wizard's work runs in: exclusive use, deleted records
// visible, no header check on open and close, no overwrite confirmation, the
// system's formats, Escape interrupting, no command echo.
void set_wizard_environment();

}  // namespace tavolix
