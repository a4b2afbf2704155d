// Form area, usable size and relative placement factors.
#include "class/basedat/placement.h"

#include <algorithm>

#include "class/basedat/object_values.h"
#include "platform/ui/main_window.h"
#include "platform/ui/metrics.h"

namespace basedat {

// Measures the area a form lives in and derives sizes, scale factors and the opening position from
// it. form_area gathers the measures, the two size functions subtract the borders, and
// placement_factors turns a usable size into ratios. size_on_open does not compute these ratios
// but reads them from the form's properties.
FormArea form_area(const ui::Form& form) {
    ui::ScreenMetrics m = ui::screen_metrics();
    FormArea a;
    if (form.in_main_window()) {
        a.width = ui::main_window().width();
        a.height = ui::main_window().height();
    } else {
        a.width = m.screen_width;
        a.height = m.screen_height;
    }
    a.frame_width = m.frame_width;
    a.frame_height = m.frame_height;
    a.title_height = m.title_height;
    a.menu_bar_height = m.menu_bar_height;
    return a;
}

// An area of 1024 x 768 with a frame of 4, a title of 20 and a menu bar of 20 gives 1016 x 720, or
// 1016 x 740 without a title bar.
Size usable_size(const FormArea& a, bool title_bar) {
    return {a.width - 2 * a.frame_width,
            a.height - (title_bar ? a.title_height : 0) - 2 * a.frame_height - a.menu_bar_height};
}

Size maximised_normal_size(const FormArea& a, bool title_bar) {
    return {a.width - 2 * a.frame_width,
            a.height - (title_bar ? a.title_height : 0) - 2 * a.frame_height};
}

// A reference side of 0 or less gives the factor 1, which avoids the division and leaves that side
// unscaled.
Size placement_factors(const Size& usable, const Size& reference) {
    return {reference.width > 0 ? usable.width / reference.width : 1,
            reference.height > 0 ? usable.height / reference.height : 1};
}

void size_on_open(ui::Form& form, int resize_type) {
    if (resize_type == 1) {
        Size normal = maximised_normal_size(form_area(form), form.number(ui::Prop::TitleBar) != 0);
        form.move(0, 0, normal.width, normal.height);
        form.set(ui::Prop::WindowState, rt::Value(2));
        return;
    }
    // Missing factors count as 1 and missing design values as the form's present ones.
    double rw = number_of(form, "_nRelWidth").value_or(1);
    double rh = number_of(form, "_nRelHeight").value_or(1);
    double l = number_of(form, "_nOriginalLeft").value_or(form.left());
    double t = number_of(form, "_nOriginalTop").value_or(form.top());
    double w = number_of(form, "_nOriginalWidth").value_or(form.width());
    double h = number_of(form, "_nOriginalHeight").value_or(form.height());
    // A form designed maximised opens in the normal state all the same.
    form.set(ui::Prop::WindowState, rt::Value(0));
    // With rw 1.5, a left of 100 becomes 150 and a width of 400 becomes 600. Only the position is
    // kept from going below 0.
    form.move(std::max(0.0, rw * l), std::max(0.0, rh * t), rw * w, rh * h);
}

bool follows_its_size(const ui::Form& form) {
    return flag_of(form, "lresizeform") &&
           int(form.number(ui::Prop::BorderStyle)) == kSizableBorder;
}

void fix_sizable_border(ui::Form& form) {
    if (int(form.number(ui::Prop::BorderStyle)) != kSizableBorder) return;
    form.set(ui::Prop::BorderStyle, rt::Value(kFixedDialogBorder));
    form.set_property("nborderstyle", rt::Value(kFixedDialogBorder));
}

}  // namespace basedat
