// The area a form is placed in and sized against: the main window's inner size
// or the screen's, the window frame, title bar and menu bar, and the factors
// that place a form relative to the size it was laid out for.
#pragma once

namespace ui {
class Form;
}

namespace basedat {

inline constexpr int kSizableBorder = 3;
inline constexpr int kFixedDialogBorder = 2;

struct FormArea {
    double width = 0, height = 0;              // the area the form lives in
    double frame_width = 0, frame_height = 0;  // sizable frame, one side
    double title_height = 0;
    double menu_bar_height = 0;
};

// A form shown inside the main window lives in the main window's inner area; a
// desktop form (and the main window itself) on the whole screen.
FormArea form_area(const ui::Form& form);

struct Size {
    double width = 0, height = 0;
};

// The usable size W x H that relative placement scales to.
Size usable_size(const FormArea& area, bool title_bar);
// The normal-state size of a maximised form: the area less its frame and title.
Size maximised_normal_size(const FormArea& area, bool title_bar);

// The placement factors W / reference width and H / reference height.
Size placement_factors(const Size& usable, const Size& reference);

// The sizing on open: resize type 1 maximises the form with the normal-state
// size of its area; any other type places and sizes it from its design by
// _nRelWidth and _nRelHeight, in the normal state.
void size_on_open(ui::Form& form, int resize_type);

// Whether the form's resize scales it: lresizeform on and a sizable border.
bool follows_its_size(const ui::Form& form);
// A form that does not follow its size keeps no sizable border: 3 becomes 2,
// in the border style and in nborderstyle.
void fix_sizable_border(ui::Form& form);

}  // namespace basedat
