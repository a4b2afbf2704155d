// Cut, copy, paste, clear and select all on the control that has the focus
// (the active form's active control, else the widget Qt gives the focus), as
// the edit menu's commands do, and whether the clipboard holds text.
//
// They act on text boxes, edit boxes, spinners and the edit field of a
// drop-down combo; a change they make reaches the control's Value and
// InteractiveChange as typing does. Read-only controls take copy and select all only.
#pragma once

namespace ui {

enum class EditCommand { Cut, Copy, Paste, Clear, SelectAll };

// False when the focused widget is not a text field (nothing is done).
bool run_edit_command(EditCommand command);
bool clipboard_has_text();

}  // namespace ui
