// Qt-side helpers shared by the object kinds' sources (not for system code).
//
// Conversions between the object model's values and Qt's (UTF-8 text, colours
// as red + 256 * green + 65536 * blue, "\<" access keys), and the per-object
// Qt context that owns its connections and event filter, so that nothing Qt
// still holds can call into an object that is gone.
#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>
#include <string>

#include "platform/runtime/value.h"

class QEvent;

namespace ui {

class Object;

QString qt_text(std::string_view utf8);
std::string std_text(const QString& s);
QColor qt_color(double rgb);
double rgb_number(const QColor& c);
// "\<Open" gives "&Open"; a plain "&" is doubled so it shows.
QString qt_caption(std::string_view caption);
// Picture path as the system names it ("..\bmps\x.bmp") in this file system;
// a relative name counts from the program's folder.
QString picture_path(std::string_view name);
// The named picture scaled to fit a square of the side, read once and kept;
// null when it cannot be read.
QPixmap scaled_picture(std::string_view name, int side);
// Value shown as text in an input control.
QString display_text(const rt::Value& v);
// Text typed into a control read back in the kind of its previous value.
rt::Value parse_like(const QString& text, const rt::Value& previous);

// Receives the widget's events for its object; returns true to eat one.
class EventRelay : public QObject {
public:
    explicit EventRelay(std::function<bool(QEvent*)> handler) : handler_(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QEvent*)> handler_;
};

}  // namespace ui
