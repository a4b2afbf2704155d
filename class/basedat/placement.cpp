// Desktop area, usable size and relative placement factors.
#include "class/basedat/placement.h"

#include "platform/ui/form.h"
#include "platform/ui/metrics.h"

namespace basedat {

DesktopArea desktop_area(const ui::Form&) {
    ui::ScreenMetrics m = ui::screen_metrics();
    DesktopArea a;
    a.width = m.usable_width;
    a.height = m.usable_height;
    a.frame_width = m.frame_width;
    a.frame_height = m.frame_height;
    a.title_height = m.title_height;
    a.menu_bar_height = m.menu_bar_height;
    return a;
}

Size usable_size(const DesktopArea& a, bool title_bar) {
    return {a.width - 2 * a.frame_width,
            a.height - (title_bar ? a.title_height : 0) - 2 * a.frame_height - a.menu_bar_height};
}

Size maximised_normal_size(const DesktopArea& a, bool title_bar) {
    return {a.width - 2 * a.frame_width,
            a.height - (title_bar ? a.title_height : 0) - 2 * a.frame_height};
}

Size placement_factors(const Size& usable, const Size& reference) {
    return {reference.width > 0 ? usable.width / reference.width : 1,
            reference.height > 0 ? usable.height / reference.height : 1};
}

}  // namespace basedat
