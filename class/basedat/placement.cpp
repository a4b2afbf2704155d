// Form area, usable size and relative placement factors.
#include "class/basedat/placement.h"

#include "platform/ui/main_window.h"
#include "platform/ui/metrics.h"

namespace basedat {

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

Size usable_size(const FormArea& a, bool title_bar) {
    return {a.width - 2 * a.frame_width,
            a.height - (title_bar ? a.title_height : 0) - 2 * a.frame_height - a.menu_bar_height};
}

Size maximised_normal_size(const FormArea& a, bool title_bar) {
    return {a.width - 2 * a.frame_width,
            a.height - (title_bar ? a.title_height : 0) - 2 * a.frame_height};
}

Size placement_factors(const Size& usable, const Size& reference) {
    return {reference.width > 0 ? usable.width / reference.width : 1,
            reference.height > 0 ? usable.height / reference.height : 1};
}

}  // namespace basedat
