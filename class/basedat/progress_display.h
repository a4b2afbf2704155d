// The percentage display that the progress form and the progress bar share:
// a frame, a bar inside it whose width shows the percentage, and a label.
#pragma once

#include <string>

#include "class/basedat/jlabel.h"
#include "class/basedat/jshape.h"
#include "platform/ui/object.h"

namespace basedat {

struct ProgressShapes {
    jshape* frame;  // Jshape1, without fill
    jshape* bar;    // Jshape2, two pixels inside the frame
};

// Adds the frame at the place given and the bar inside it, empty.
ProgressShapes add_progress_shapes(ui::Object& owner, double left, double top, double width,
                                   double height);
// Adds the percentage label Jlabel1, "100%" as designed.
jlabel* add_percent_label(ui::Object& owner, double left, double top);

// The label's text: the percentage rounded to a whole number, halves up,
// without blanks, then "%" (42.6 gives "43%").
std::string percent_text(double tperzent);

// The bar becomes tperzent x (frame width - 4) / 100 wide and the label shows
// percent_text. Nothing is clamped: a negative width raises "Property value
// is out of bounds." where the caller's method runs and leaves the bar as it
// was. The form holding the bar is then drawn at once; a key or click waiting
// in the input queue stays there for the control it is meant for.
void show_percent(ui::Object& frame, ui::Object& bar, ui::Object& label, double tperzent);

}  // namespace basedat
