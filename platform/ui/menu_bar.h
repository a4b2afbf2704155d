// The main window's menu bar: pads in order, each with the popup of its bars,
// as menu programs add them. Under automatic handling the bar stays shown
// while programs run; clearing it drops every pad. The main window shows it
// in its frame: each change of the pads or of the handling reaches the shown
// bar at once, and a pad's bars are read from its popup each time it opens.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/popup.h"

namespace ui {

class MenuBar {
public:
    struct Pad {
        std::string prompt;
        Popup popup;
    };

    void set_automatic(bool on = true);
    bool automatic() const { return automatic_; }
    void clear();
    // Adds a pad after the others; its popup takes the bars.
    Popup& add_pad(std::string prompt);
    const std::deque<Pad>& pads() const { return pads_; }
    // The pad of that prompt (case-blind), nullptr when there is none.
    Pad* pad(std::string_view prompt);

    // Called after each change of the pads or of the handling.
    void on_change(std::function<void()> hook) { changed_ = std::move(hook); }

private:
    void changed() const {
        if (changed_) changed_();
    }

    std::deque<Pad> pads_;  // references stay valid as it grows
    bool automatic_ = false;
    std::function<void()> changed_;
};

}  // namespace ui
