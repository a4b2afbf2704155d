/*
 * Shows one table in a browse window and holds the caller until the user closes it. The alias
 * comes from the argument or else from the current session, and the table is selected there before
 * the window opens.
 */
#include "proclib/desk_browse.h"

#include "platform/table/table.h"
#include "platform/ui/browse_window.h"
#include "platform/ui/wait_window.h"
#include "platform/ui/window_wait.h"
#include "proclib/arguments.h"

namespace proclib {

void BROWSE_in_desk(const rt::Value& tcalias) {
    table::Session& session = table::Session::current();
    // A value that is not a text counts as no alias, just like a blank text.
    std::string alias = is_text(tcalias) ? trimmed(tcalias.as_text()) : std::string();
    if (alias.empty()) alias = session.alias();
    if (alias.empty()) {
        ui::wait_window("Alias fehlt", {.seconds = 0});
        return;
    }
    // The selection is not put back afterwards, so the browsed table is still the selected one
    // when the caller goes on. An alias that cannot be selected ends the call without a message.
    if (!session.select(alias)) return;
    auto window = ui::open_browse({.alias = alias,
                                   .title = "BROWSE",
                                   .name = "browse_in_desk",
                                   .font = "Arial",
                                   .font_size = 10,
                                   .width_in_characters = 50,
                                   .height_in_characters = 50});
    if (window) ui::wait_until_closed(*window);
}

}  // namespace proclib
