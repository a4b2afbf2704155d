// The drawings of a form: a canvas under its controls that keeps the lines.
#include "platform/ui/drawing.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <array>

#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// Keeps the lines drawn on a form and paints them again whenever Qt asks. The first draw_line on a
// host makes a canvas widget under its controls; later calls find that canvas by its object name,
// so the host's widget tree is the only record of it. Each line is stored with its ends already in
// pixels and the pen settings of that moment, and painting replays the list in order. Clearing
// empties the list but keeps the canvas. Apart from this, box_in_form works out where an object
// lies on its form.
constexpr const char* kCanvasName = "drawings";

// The pen's raster operation for each DrawMode; 11 draws nothing.
QPainter::CompositionMode composition(int mode) {
    // Ordered by mode number less one, so entries must keep their places.
    static const std::array<QPainter::CompositionMode, 16> modes = {
        QPainter::RasterOp_ClearDestination,            // 1 blackness
        QPainter::RasterOp_NotSourceAndNotDestination,  // 2 not merge pen
        QPainter::RasterOp_NotSourceAndDestination,     // 3 mask not pen
        QPainter::RasterOp_NotSource,                   // 4 not copy pen
        QPainter::RasterOp_SourceAndNotDestination,     // 5 mask pen not
        QPainter::RasterOp_NotDestination,              // 6 invert
        QPainter::RasterOp_SourceXorDestination,        // 7 xor pen
        QPainter::RasterOp_NotSourceOrNotDestination,   // 8 not mask pen
        QPainter::RasterOp_SourceAndDestination,        // 9 mask pen
        QPainter::RasterOp_NotSourceXorDestination,     // 10 not xor pen
        QPainter::CompositionMode_Destination,          // 11 no operation
        QPainter::RasterOp_NotSourceOrDestination,      // 12 merge not pen
        QPainter::CompositionMode_SourceOver,           // 13 copy pen
        QPainter::RasterOp_SourceOrNotDestination,      // 14 merge pen not
        QPainter::RasterOp_SourceOrDestination,         // 15 merge pen
        QPainter::RasterOp_SetDestination,              // 16 whiteness
    };
    // Modes count from 1 and the array from 0: mode 13 reads index 12, SourceOver. A mode outside
    // the range, such as 0 or 17, paints as SourceOver too.
    return mode >= 1 && mode <= 16 ? modes[size_t(mode - 1)] : QPainter::CompositionMode_SourceOver;
}

// Style 6 and unknown styles share the default and come out solid.
Qt::PenStyle pen_style(int style) {
    switch (style) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        case 5:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

// Lies under the host's controls, as large as the host, and lets the mouse
// through.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* host) : QWidget(host) {
        setObjectName(kCanvasName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(host->rect());
        // The canvas is in no layout, so watching the host's resize events is how it keeps
        // covering the host.
        host->installEventFilter(this);
        lower();
        show();
    }

    std::vector<DrawnLine> lines;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // False passes the event on, so the host still handles its own resize.
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Order matters: a raster operation combines the pen with what the lines before it left
        // there.
        for (const DrawnLine& l : lines) {
            QPen pen(qt_color(l.color));
            pen.setWidthF(l.width);
            pen.setStyle(pen_style(l.style));
            painter.setPen(pen);
            painter.setCompositionMode(composition(l.mode));
            painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        }
    }
};

Canvas* canvas_of(const Form& host) {
    QWidget* w = host.widget();
    // The name is the only check before the cast, so no other direct child widget of a host may
    // bear it.
    return w ? static_cast<Canvas*>(w->findChild<QWidget*>(kCanvasName, Qt::FindDirectChildrenOnly))
             : nullptr;
}

}  // namespace

void draw_line(Form& host, double x1, double y1, double x2, double y2) {
    QWidget* w = host.widget();
    if (!w) return;
    Canvas* canvas = canvas_of(host);
    // The host's widget is the parent and deletes the canvas with itself.
    if (!canvas) canvas = new Canvas(w);
    double sx = 1, sy = 1;
    // In cells, x grows by the font's average character width and y by its height: with a cell of
    // 8 by 16 pixels, (2, 3) becomes (16, 48). Any other scale mode is taken as pixels. Since
    // pixels are stored, a later change of font does not move the line.
    if (int(host.number(Prop::ScaleMode)) == kScaleCells) {
        QFontMetricsF cell(w->font());
        sx = cell.averageCharWidth();
        sy = cell.height();
    }
    canvas->lines.push_back({x1 * sx, y1 * sy, x2 * sx, y2 * sy, int(host.number(Prop::DrawWidth)),
                             int(host.number(Prop::DrawStyle)), int(host.number(Prop::DrawMode)),
                             host.number(Prop::ForeColor)});
    canvas->update();
}

void clear_drawings(Form& host) {
    if (Canvas* canvas = canvas_of(host)) {
        canvas->lines.clear();
        canvas->update();
    }
}

std::vector<DrawnLine> drawn_lines(const Form& host) {
    Canvas* canvas = canvas_of(host);
    return canvas ? canvas->lines : std::vector<DrawnLine>{};
}

AreaBox box_in_form(const Object& object) {
    const Form* form = object.form();
    QWidget* w = object.widget();
    // mapTo() needs an ancestor widget, hence the check. An object without a widget, or one not
    // inside the form's widget, goes by its properties below.
    if (form && form->widget() && w && form->widget()->isAncestorOf(w)) {
        QPoint at = w->mapTo(form->widget(), QPoint(0, 0));
        return {double(at.x()), double(at.y()), object.width(), object.height()};
    }
    AreaBox box{object.left(), object.top(), object.width(), object.height()};
    // Adds the offsets of the containers between the object and the form: left 10 in a container
    // at left 30 gives 40. The form's own position is left out because the box is relative to it.
    for (const Object* p = object.parent(); p && p != form; p = p->parent()) {
        box.left += p->left();
        box.top += p->top();
    }
    return box;
}

}  // namespace ui
