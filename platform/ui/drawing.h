// Drawing on a form or on the main window: lines in the host's ForeColor with
// its pen width (DrawWidth), pen style (DrawStyle), drawing mode (DrawMode),
// at coordinates in its scale mode (ScaleMode), kept on the host's surface,
// under its controls, until the drawings are cleared. Each setting is a
// property of the host, read back like any other.
#pragma once

#include <vector>

#include "platform/ui/form.h"

namespace ui {

namespace Prop {
inline constexpr PropName DrawWidth{"DrawWidth"};
inline constexpr PropName DrawStyle{"DrawStyle"};
inline constexpr PropName DrawMode{"DrawMode"};
inline constexpr PropName ScaleMode{"ScaleMode"};
}  // namespace Prop

// DrawStyle: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none,
// 6 inside solid.
inline constexpr int kPenSolid = 0;
// DrawMode: the 16 raster operations of a pen on what lies below, 1
// blackness to 16 whiteness; 13 copies the pen.
inline constexpr int kDrawCopyPen = 13;
// ScaleMode: 0 character cells of the host's font, 3 pixels.
inline constexpr int kScaleCells = 0;
inline constexpr int kScalePixels = 3;

// One line as drawn: ends in pixels of the host's area, and the settings it
// was drawn with.
struct DrawnLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
    int style = kPenSolid;
    int mode = kDrawCopyPen;
    double color = 0;
};

// Draws a line from (x1, y1) to (x2, y2) on the host with its settings now.
void draw_line(Form& host, double x1, double y1, double x2, double y2);
// Clears every line drawn on the host.
void clear_drawings(Form& host);
// The lines on the host, in the order drawn.
std::vector<DrawnLine> drawn_lines(const Form& host);

// Where an object lies on the area of the form that holds it, in pixels.
struct AreaBox {
    double left = 0, top = 0, width = 0, height = 0;
};
AreaBox box_in_form(const Object& object);

}  // namespace ui
