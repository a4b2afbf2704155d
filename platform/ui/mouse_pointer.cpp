// MousePointer on the widget's cursor.
#include "platform/ui/mouse_pointer.h"

#include <QCursor>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

// The pointer a widget brings of its own, kept before the first change.
constexpr const char* kOwnCursor = "tavolix_own_cursor";

}  // namespace

void show_mouse_pointer(QWidget* widget, const rt::Value& pointer) {
    if (!widget) return;
    if (!widget->property(kOwnCursor).isValid())
        widget->setProperty(kOwnCursor, widget->testAttribute(Qt::WA_SetCursor)
                                            ? QVariant::fromValue(widget->cursor())
                                            : QVariant(false));
    const int n = pointer.is_numeric() ? int(pointer.as_number()) : kPointerDefault;
    if (n == kPointerArrow) {
        widget->setCursor(Qt::ArrowCursor);
    } else if (n == kPointerHourglass) {
        widget->setCursor(Qt::WaitCursor);
    } else {
        const QVariant own = widget->property(kOwnCursor);
        if (own.typeId() == QMetaType::QCursor)
            widget->setCursor(own.value<QCursor>());
        else
            widget->unsetCursor();
    }
}

}  // namespace ui
