// What the framework's text boxes share: the object modes, the entry
// selection, the edit menu and the Caps Lock warning of boxes bound to digits.
#pragma once

#include <string_view>

#include "platform/ui/popup.h"
#include "platform/ui/text_box.h"

namespace basedat::text_box {

// Whether a box selects its text on entry (on by default).
inline constexpr ui::PropName kSelectOnEntry{"SelectOnEntry"};

// Applies the mode the first letter of cobjmode names: colours, pointer, tab
// stop, read-only state and visibility.
void apply_objmode(ui::Object& box);
// Selects from the start: the whole displayed text for a number or a box
// aligned right or centred, else the text without its trailing blanks; only
// with lmarkall, a format holding K or selection on entry.
void select_on_entry(ui::TextBox& box);
// Cut, copy, paste, clear, a separator and select all.
void add_edit_bars(ui::Popup& popup);
// The Caps Lock message, while Caps Lock is on in a box whose data source is
// of one of the types (field type letters, or those of the value it holds).
void warn_caps_lock(const ui::Object& box, std::string_view types);

}  // namespace basedat::text_box
