// The library's wait window: a short text in a small window, shown for a
// time, until the next key press or mouse click, or without waiting; and the
// placeholder of features not yet built.
//
// Every "|" of the text is a line break. jWAIT and WAITCENTER show nothing in
// service mode; Im_bau never waits there.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// A numeric tntimeout waits that many seconds at most (0: until a key press
// or click) and takes the window down; without one, the window stays until
// the next key press, click or wait window and jWAIT returns at once. With
// tlcenter the window stands in the middle of the main window. A text that
// is not a text shows nothing. Always true.
bool jWAIT(const rt::Value& tctext, const rt::Value& tntimeout = {},
           const rt::Value& tlcenter = {});

// jWAIT centred.
bool WAITCENTER(const rt::Value& tctext, const rt::Value& tntimeout = {});

// " Under construction! (IM_BAU)" until a key press or click.
void Im_bau();

}  // namespace proclib
