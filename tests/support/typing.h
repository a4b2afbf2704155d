// For test programs: keys typed into a control's widget as a user types them.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include "platform/ui/object.h"

namespace typing {

inline void send_key(ui::Object& o, Qt::Key key, const QString& text,
                     Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(o.widget(), &press);
}

// Each character as its key; capitals with Shift.
inline void type_keys(ui::Object& o, const QString& text) {
    for (QChar c : text)
        send_key(o, Qt::Key(c.toUpper().unicode()), QString(c),
                 c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

// Types over the whole text of a text box.
inline void type_over(ui::Object& o, const QString& text) {
    static_cast<QLineEdit*>(o.widget())->selectAll();
    type_keys(o, text);
}

}  // namespace typing
