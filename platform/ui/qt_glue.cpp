// Conversions between the object model's values and Qt's.
#include "platform/ui/qt_glue.h"

#include <QDir>
#include <QPixmapCache>
#include <cmath>
#include <optional>
#include <string>

#include "platform/os/folders.h"
#include "platform/ui/event_dispatch.h"

namespace ui {

QString qt_text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string std_text(const QString& s) {
    return s.toStdString();
}

// Red sits in the lowest byte: 65535 is 0x00FFFF, which gives red 255, green 255, blue 0. A
// fraction is cut off and bits above the lowest 24 are ignored.
QColor qt_color(double rgb) {
    auto n = static_cast<long long>(rgb);
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

double rgb_number(const QColor& c) {
    return c.red() + 256.0 * c.green() + 65536.0 * c.blue();
}

// Walks the text once, so an ampersand put in for an access key is not doubled afterwards: "\<Save
// & exit" becomes "&Save && exit". A backslash without "<" after it is copied as it is.
QString qt_caption(std::string_view caption) {
    QString in = qt_text(caption), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\\' && i + 1 < in.size() && in[i + 1] == '<') {
            out += '&';
            ++i;
        } else if (in[i] == '&') {
            out += "&&";
        } else {
            out += in[i];
        }
    }
    return out;
}

QString picture_path(std::string_view name) {
    QString p = qt_text(name);
    p.replace('\\', '/');
    // An empty name stays empty here; joined to the folder below it would name the folder itself.
    if (p.isEmpty() || QDir::isAbsolutePath(p)) return QDir::cleanPath(p);
    // Pictures lie beside the program, wherever it was started from.
    const std::optional<std::string> folder = os::start_folder();
    return QDir::cleanPath(folder ? qt_text(*folder) + p : p);
}

QPixmap scaled_picture(std::string_view name, int side) {
    const QString path = picture_path(name);
    // The side is part of the key, so one picture asked for at 16 and at 32 keeps two entries.
    const QString key = path + '@' + QString::number(side);
    QPixmap shown;
    if (QPixmapCache::find(key, &shown)) return shown;
    shown = QPixmap(path);
    // A failed read is not put in the cache, so the next call tries the file again.
    if (shown.isNull()) return shown;
    shown = shown.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, shown);
    return shown;
}

QString display_text(const rt::Value& v) {
    if (v.is_null()) return ".NULL.";
    if (v.is_text()) return qt_text(v.as_text());
    if (v.is_numeric()) {
        double n = v.as_number();
        // Whole numbers show no decimals whatever their kind: 3.0 gives "3", while 2.5 goes on to
        // the 15-digit form, which also hides binary rounding such as 0.1 + 0.2.
        if (v.kind() == rt::Kind::Integer || n == std::floor(n)) return QString::number(n, 'f', 0);
        return QString::number(n, 'g', 15);
    }
    return qt_text(rt::canonical_text(v));
}

rt::Value parse_like(const QString& text, const rt::Value& previous) {
    if (previous.is_numeric()) {
        bool ok = false;
        double n = text.trimmed().toDouble(&ok);
        // Text that is not a number counts as 0, so a numeric value stays numeric.
        if (!ok) n = 0;
        // Halves round away from zero: "2.5" gives 3 and "-2.5" gives -3.
        if (previous.kind() == rt::Kind::Integer) return rt::Value(int64_t(std::llround(n)));
        return rt::Value(n);
    }
    return rt::Value(std_text(text));
}

bool EventRelay::eventFilter(QObject*, QEvent* event) {
    bool eat = false;
    // The result comes back through the captured local; it starts as false, so the event goes on
    // to the widget unless the handler claims it.
    dispatch([&] { eat = handler_(event); });
    return eat;
}

}  // namespace ui
