// The area a form is placed in and sized against: the desktop's usable size,
// the window frame, title bar and menu bar, and the factors that place a form
// relative to the size it was laid out for.
#pragma once

namespace ui {
class Form;
}

namespace basedat {

struct DesktopArea {
    double width = 0, height = 0;              // the area the form lives in
    double frame_width = 0, frame_height = 0;  // sizable frame, one side
    double title_height = 0;
    double menu_bar_height = 0;
};

// The area of a form: every form of the toolkit is a window on the desktop, so
// the desktop's usable size (without task bars and panels).
DesktopArea desktop_area(const ui::Form& form);

struct Size {
    double width = 0, height = 0;
};

// The usable size W x H that relative placement scales to.
Size usable_size(const DesktopArea& area, bool title_bar);
// The normal-state size of a maximised form: the area less its frame and title.
Size maximised_normal_size(const DesktopArea& area, bool title_bar);

// The placement factors W / reference width and H / reference height.
Size placement_factors(const Size& usable, const Size& reference);

}  // namespace basedat
