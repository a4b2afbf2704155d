// Shortcut popups defined at run time.
//
// Bars are added in order; "\<" marks the access key, the prompt "\-" is a
// separator. Showing is modal until a bar is chosen or the popup dismissed;
// the chosen bar's action runs and its number (1-based, separators counted) is
// the result, 0 when dismissed (Escape too). A popup without bars is not
// shown. It opens with one bar highlighted when asked. Showing goes through
// the dialog service: a responder picks the bar, a run without a display
// dismisses it.
//
// Rows and columns place a popup in character cells of the main window's
// font, counted from the top left of its area below the menu bar; the mouse
// position and the area's size are read in the same cells.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace ui {

// A place or a size in whole character cells of the main window.
struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};
// The main window's area: its rows and columns.
Cell main_window_cells();
// The cell under the mouse; outside the area the numbers run below 0 or past its size.
Cell mouse_cell();

// The number of the bar whose action runs now, 0 outside a bar's action.
int chosen_bar();

// A place in global screen pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
// The place moved by rows and columns of the popups' font (its line height
// and average character width; negative numbers go up and left), kept on the
// screen.
ScreenPoint offset_in_popup_cells(ScreenPoint at, double rows, double columns);

class Popup {
public:
    struct Bar {
        std::string prompt;
        std::function<void()> action;
        bool enabled = true;
        bool checked = false;
    };

    explicit Popup(std::string name = "shortcut") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    int add_bar(std::string prompt, std::function<void()> action = {}, bool enabled = true,
                bool checked = false);
    int bar_count() const { return int(bars_.size()); }
    const Bar& bar(int number) const { return bars_.at(size_t(number - 1)); }
    void set_enabled(int number, bool on) { bars_.at(size_t(number - 1)).enabled = on; }

    // The bar highlighted when the popup opens; 0 (or a number that names no
    // bar) leaves the choice to the toolkit.
    void highlight(int number) { highlighted_ = number; }
    int highlighted() const { return highlighted_; }

    // The font the bars are shown in; none: the toolkit's menu font.
    void set_font(std::string name, int points) {
        font_name_ = std::move(name);
        font_points_ = points;
    }

    int show_at_mouse();
    // At the mouse, moved by rows and columns as offset_in_popup_cells does.
    int show_near_mouse(double rows, double columns);
    int show_at(int x, int y);  // global screen pixels
    int show_at_cell(double row, double column);
    // Adds the bars to a Qt menu; gives one action a bar, separators too.
    std::vector<QAction*> add_to(QMenu& menu) const;
    // Runs the bar's action as a chosen bar does (nothing for a separator or
    // a disabled bar); false when it did not run.
    bool run_bar(int number) const;

private:
    int open(int x, int y, std::optional<double> row, std::optional<double> column);
    int choose(int x, int y) const;

    std::string name_;
    std::vector<Bar> bars_;
    int highlighted_ = 0;
    std::string font_name_;
    int font_points_ = 0;
};

}  // namespace ui
