// The bar's width, the percentage text and the immediate repaint.
#include "class/basedat/progress_display.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/runtime/error.h"
#include "platform/ui/form.h"
#include "platform/ui/shapes.h"

namespace basedat {

namespace {

// Builds the frame, bar and label, and later turns a percentage into the bar's width and the
// label's text. show_percent reads the frame's width at each call, so a resized frame counts from
// the next call on.
constexpr int kErrPropertyOutOfBounds = 1881;
constexpr double kFrameMargins = 4;

}  // namespace

ProgressShapes add_progress_shapes(ui::Object& owner, double left, double top, double width,
                                   double height) {
    auto* frame = owner.add_object<jshape>("Jshape1");
    frame->move(left, top, width, height);
    auto* bar = owner.add_object<jshape>("Jshape2");
    bar->move(left + kFrameMargins / 2, top + kFrameMargins / 2, 0, height - kFrameMargins);
    return {frame, bar};
}

jlabel* add_percent_label(ui::Object& owner, double left, double top) {
    auto* label = owner.add_object<jlabel>("Jlabel1");
    label->set_caption("100%");
    label->move(left, top, 40, 17);
    return label;
}

std::string percent_text(double tperzent) {
    std::ostringstream text;
    // The classic locale groups no digits, so 1234 gives "1234%" whatever the global locale is.
    text.imbue(std::locale::classic());
    // Halves are settled by floor before the stream formats the number: 42.5 becomes 43 and -2.5
    // becomes -2.
    text << std::fixed << std::setprecision(0) << std::floor(tperzent + 0.5) << '%';
    return text.str();
}

void show_percent(ui::Object& frame, ui::Object& bar, ui::Object& label, double tperzent) {
    // In a frame 204 wide, 50 gives a bar of 100 and 150 gives 300, beyond the frame.
    const double width = tperzent * (frame.width() - kFrameMargins) / 100;
    if (width < 0)
        rt::raise(rt::Fault(kErrPropertyOutOfBounds, "Property value is out of bounds."));
    else
        bar.set_width(width);
    label.set_caption(percent_text(tperzent));
    if (ui::Form* form = bar.form()) form->repaint();
}

}  // namespace basedat
