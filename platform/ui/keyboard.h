// Key codes and shift state as key handlers receive them; the last key and
// the Caps Lock state.
//
// Characters arrive as their codes; Enter 13, Ctrl+Enter 10, Escape 27, Tab 9,
// Shift+Tab 15, Backspace 127, Delete 7, Insert 22; Up and Down 5 and 24 (with
// Shift 56 and 50, with Ctrl 141 and 145), Left and Right 19 and 4; Home, End,
// PgUp, PgDn 1, 6, 18, 3; Ctrl+letter 1 to 26; function keys F1 28, F2 to F10
// -1 to -9, F11 and F12 133 and 134. Shift state: 1 Shift, 2 Ctrl, 4 Alt.
#pragma once

#include <string>

namespace ui {

struct KeyPress {
    int code = 0;  // 0: a key that handlers never see (a lone modifier)
    int shift = 0;
    bool operator==(const KeyPress&) const = default;
};

// The shift state of Qt's modifier bits.
int shift_state(int qt_modifiers);

// Qt's key number and modifier bits, with the text the key produced.
KeyPress translate_key(int qt_key, int qt_modifiers, const std::string& text);

// Records a key press for last_key() and the Caps Lock state.
void note_key(KeyPress key, int qt_key, int qt_modifiers, const std::string& text);
int last_key();
// Caps Lock as the keys typed show it: toggled by the key itself, and read
// from letters whose case disagrees with Shift.
bool caps_lock();

}  // namespace ui
