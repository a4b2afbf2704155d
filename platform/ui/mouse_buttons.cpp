// The mouse buttons as the windowing system reports them.
#include "platform/ui/mouse_buttons.h"

#include <QGuiApplication>

namespace ui {

bool mouse_button_down() {
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

}  // namespace ui
