// Whether a mouse button is held down now: tells a control entered by a
// click from one entered from the keyboard or by code.
#pragma once

namespace ui {

bool mouse_button_down();

}  // namespace ui
