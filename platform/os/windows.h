// Window handles: the numbers by which system functions name the program's
// windows. A window keeps its number while it lives; a number is never given
// to another window.
#pragma once

#include <cstdint>

class QWidget;

namespace os {

int32_t window_handle(QWidget* window);  // 0 for none
QWidget* window_of(int32_t handle);      // nullptr for 0, an unknown number or a window gone

}  // namespace os
