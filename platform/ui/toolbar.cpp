// Toolbars as tool windows: frameless at the top of the main window's area
// while docked, with a title bar while floating.
#include "platform/ui/toolbar.h"

#include <QEvent>

namespace ui {

const Descriptor& Toolbar::properties() {
    static const Descriptor table(&Form::properties(),
                                  {
                                      {Prop::Caption, rt::Value("Toolbar1")},
                                      {Prop::Docked, rt::Value(false),
                                       +[](Toolbar& t, const rt::Value&) {
                                           if (t.docked()) {
                                               t.store(Prop::Left, rt::Value(0.0));
                                               t.store(Prop::Top, rt::Value(0.0));
                                           }
                                           t.apply_window_flags();
                                           t.place();
                                       }},
                                  });
    return table;
}

Toolbar::Toolbar() : Form(BaseKind::Toolbar) {
    take_properties(properties());
    apply_window_flags();
}

Qt::WindowFlags Toolbar::window_flags() const {
    // Docked, no title or buttons: the toolkit drops the frameless hint beside them.
    if (docked()) return Qt::Tool | Qt::FramelessWindowHint;
    return Form::window_flags() | Qt::Tool;
}

bool Toolbar::qt_event(QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick) return Form::qt_event(event);
    // Form::qt_event runs DblClick; true means its code kept the default.
    if (!Form::qt_event(event)) dock(!docked());
    return true;
}

}  // namespace ui
