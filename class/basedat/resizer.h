// jresizer: the member of a form that makes everything on the form follow the
// form's size.
//
// At its Init (before the form's own) it records the form's designed size,
// the relative placement factors _nRelWidth and _nRelHeight and a minimum
// size; at the first resize it records the designed geometry of every object
// (_nOriginalWidth, _nOriginalLeft, _nOriginalFontsize, ...); every resize
// then scales each object from those values by the form's present size, as
// the object's nresizeart bits allow: 1 width, 2 height, 4 font (with inner
// margin, list column widths, grid row heights), 8 one common ratio, 16 left
// stays, 32 top stays, 64 a container's contents stay, 128 a container's
// ratios from its own size; 0 neither recorded nor scaled. Without the
// property an object counts as 7.
//
// It shows itself as a size grip in the lower right corner of a sizable form
// (the labels lblHighLight and lblShading, in the system's button colours)
// and offers on a right click the preset-size menu ResizeMenu, built anew
// each time from cmenupads ("percentage=prompt;..."). Its errors take the
// control route, its generic box silent in service mode.
#pragma once

#include <optional>

#include "class/basedat/control_protocol.h"
#include "platform/ui/container.h"
#include "platform/ui/form.h"

namespace basedat {

// The constants of the scaling.
inline constexpr double kBorderAllowance = 4;  // 3-D border in the text-area ratios
inline constexpr double kMinFontSize = 6;
inline constexpr double kMaxFontSize = 120;
inline constexpr double kColumnWidthAddend = 1.44;
inline constexpr int kDefaultResizeKind = 7;

// Flags of resizecontainer.
inline constexpr int kFlagDefaultKind = 1;   // no kind given: 7, not the container's own
inline constexpr int kFlagContentsOnly = 2;  // the container itself is not scaled
inline constexpr int kFlagOwnRatios = 4;     // ratios from the container's own size

class jresizer : public control<ui::Control> {
public:
    jresizer();

    // Moves the grip into the lower right corner of the form.
    void position();
    // Gives the grip labels the system's button highlight and shadow colours.
    void setcolor();
    // Shows the preset-size menu; a right click on the grip does the same.
    void RightClick();
    // Gives the form that percentage of its designed size (0: 100) at its
    // present place; a failing move leaves the size.
    void resetsize(double percentage = 0);

    // The entry point of every caller: scales container and what it holds to
    // its present size. nullptr does nothing.
    void Resize(ui::Object* container);
    // Records the form's designed size, placement factors and minimum size,
    // once per form.
    void saveformsize();
    // Once per resizer: saveformsize when not yet done, then the contents.
    void doinit();
    // Without an object: the form's contents; with one: resizedelayed of it.
    void frmresize(ui::Object* container = nullptr);
    void safeprimformsize(ui::Form& form);

    void savecontainer(ui::Object& container);
    void saveoriginalsize(ui::Object& object);
    // Ratios of 0 mean "from the form"; a kind of nullopt means the object's own.
    void resizecontainer(ui::Object& container, int flags = 0, double width_ratio = 0,
                         double height_ratio = 0, double width_addend = 0,
                         std::optional<int> kind = std::nullopt);
    void resizecontrol(ui::Object& object, ui::Object* form, double width_ratio = 0,
                       double height_ratio = 0, double width_addend = 0,
                       std::optional<int> kind = std::nullopt);
    // Records and scales an object added after the form's first resize.
    void resizedelayed(ui::Object& object);

protected:
    bool on_init() override;
    void on_right_click() override { RightClick(); }

private:
    void add_grip();
    void show_grip(bool shown);
    // A form's own resize: minimum size, the last-size test, the drawing
    // lock, the forms pass and the walk; the size is recorded as the last
    // one only when the walk completes.
    void form_steps(ui::Form& form, int kind, double w, double h, double addend);
    void forms_pass(ui::Form& screen);
    void scale_contents(ui::Object& container, double w, double h, double addend,
                        std::optional<int> passed_kind);
    void scale_grid(ui::Object& grid, double w, double h);
    void font_step(ui::Object& object, double sw, double sh, double left_ratio, double diff);
    ui::Object& holder() const;  // the form that holds this resizer
    double manual_font_diff() const;
};

// The object's nresizeart, 7 when it has none.
int resize_kind(const ui::Object& object);

}  // namespace basedat
