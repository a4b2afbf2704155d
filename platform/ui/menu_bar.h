// The main window's menu bar: pads in order, each with the popup of its bars,
// as menu programs add them. Under automatic handling the bar stays shown
// while programs run; clearing it drops every pad.
#pragma once

#include <deque>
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

    void set_automatic(bool on = true) { automatic_ = on; }
    bool automatic() const { return automatic_; }
    void clear() { pads_.clear(); }
    // Adds a pad after the others; its popup takes the bars.
    Popup& add_pad(std::string prompt);
    const std::deque<Pad>& pads() const { return pads_; }
    // The pad of that prompt (case-blind), nullptr when there is none.
    Pad* pad(std::string_view prompt);

private:
    std::deque<Pad> pads_;  // references stay valid as it grows
    bool automatic_ = false;
};

}  // namespace ui
