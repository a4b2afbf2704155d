// Shortcut popups defined at run time.
//
// Bars are added in order; "\<" marks the access key, the prompt "\-" is a
// separator. Showing is modal until a bar is chosen or the popup dismissed;
// the chosen bar's action runs and its number (1-based, separators counted) is
// the result, 0 when dismissed. A popup without bars is not shown. Showing
// goes through the dialog service: a responder picks the bar, a run without a
// display dismisses it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace ui {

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

    int show_at_mouse();
    int show_at(int x, int y);  // global screen pixels
    // Adds the bars to a Qt menu; gives one action a bar, separators too.
    std::vector<QAction*> add_to(QMenu& menu) const;
    // Runs the bar's action as a chosen bar does (nothing for a separator or
    // a disabled bar); false when it did not run.
    bool run_bar(int number) const;

private:
    int choose(int x, int y) const;

    std::string name_;
    std::vector<Bar> bars_;
};

}  // namespace ui
