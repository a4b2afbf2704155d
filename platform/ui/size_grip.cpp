// The size grip's layers, painted over the label in place of its text.
#include "platform/ui/size_grip.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// Three pairs of strokes, 4 pixels apart, each one light line beside two dark.
constexpr int kPairs = 3;
constexpr int kPairSpacing = 4;

void paint_layer(QWidget& widget, bool light, const QColor& colour) {
    QPainter painter(&widget);
    painter.setPen(colour);
    for (int pair = 0; pair < kPairs; ++pair) {
        const int outer = kGripSize - pair * kPairSpacing;
        for (int line = 0; line < 3; ++line) {
            if ((line == 0) != light) continue;
            const int d = outer - line;  // the stroke's distance from the corner
            painter.drawLine(kGripSize - d, kGripSize - 1, kGripSize - 1, kGripSize - d);
        }
    }
}

}  // namespace

bool GripLabel::qt_event(QEvent* event) {
    const std::string glyph = caption();
    if (event->type() != QEvent::Paint || (glyph != "o" && glyph != "p"))
        return Label::qt_event(event);
    paint_layer(*widget(), glyph == "o", qt_color(number(Prop::ForeColor)));
    return true;
}

}  // namespace ui
