// Finding the object whose widget is under the mouse pointer.
#include "platform/ui/mouse_object.h"

#include <QApplication>
#include <QCursor>

#include "platform/ui/main_window.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// The innermost object of the tree whose widget is hit or holds it.
Object* innermost_holding(Object& object, const QWidget* hit) {
    QWidget* own = object.widget();
    if (!own || (own != hit && !own->isAncestorOf(hit))) return nullptr;
    for (const auto& member : object.objects())
        if (Object* inner = innermost_holding(*member, hit)) return inner;
    return &object;
}

}  // namespace

Object* object_under_mouse() {
    ensure_toolkit();
    const QWidget* hit = QApplication::widgetAt(QCursor::pos());
    if (!hit) return nullptr;
    MainWindow& main = main_window();
    for (const auto& form : main.forms())
        if (Object* found = innermost_holding(*form, hit)) return found;
    return innermost_holding(main, hit);
}

}  // namespace ui
