// The toolkit's process-wide state: the Qt application object and the run
// time's default error box.
#pragma once

namespace ui {

// Makes the Qt application when none exists yet (tests, tools without
// run_application); every kind's constructor calls it before making widgets.
// On a platform that draws nowhere (offscreen, minimal) it sets the run time's
// headless mode, once.
void ensure_toolkit();

}  // namespace ui
