// The MousePointer property: the pointer shown over a control, a form or the main window.
// 0 is the widget's own pointer (an I-beam over a text box), 1 the arrow,
// 11 the hourglass; any other number shows the widget's own pointer.
#pragma once

#include "platform/runtime/value.h"
#include "platform/ui/properties.h"

class QWidget;

namespace ui {

inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerArrow = 1;
inline constexpr int kPointerHourglass = 11;

void show_mouse_pointer(QWidget* widget, const rt::Value& pointer);

}  // namespace ui
