// xmenu: a quick choice from a shortcut menu of items given as one text,
// opened at the mouse in the main window.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Items joined by ";"; one beginning with "\-" is a separator line, every
// other is trimmed of blanks. The menu opens one row above and three columns
// left of the mouse (in character cells of the main window), above or left of
// it where it would run past the window's bottom or right edge, with item
// tnbar (1 when empty) highlighted. Answers the number of the chosen item (1
// for the first, separators counted), 0 when the menu was left without a
// choice or with Escape.
int xmenu(const rt::Value& tcitems, const rt::Value& tnbar = {});

// The menu's selection handler: keeps the number of the chosen item in the
// running xmenu call's nselect.
void XMenuGetCh();

}  // namespace proclib
