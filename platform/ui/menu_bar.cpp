// The menu bar's pads.
#include "platform/ui/menu_bar.h"

#include <algorithm>

#include "platform/runtime/case_blind.h"

namespace ui {

// Edits the pads and the automatic switch; each edit ends in changed(), which tells the listener.
void MenuBar::set_automatic(bool on) {
    automatic_ = on;
    changed();
}

void MenuBar::clear() {
    pads_.clear();
    changed();
}

Popup& MenuBar::add_pad(std::string prompt) {
    Pad& p = pads_.emplace_back(Pad{prompt, Popup(prompt)});
    // The listener runs while the new popup is still empty; its bars come later through the
    // returned reference.
    changed();
    return p.popup;
}

MenuBar::Pad* MenuBar::pad(std::string_view prompt) {
    auto at = std::find_if(pads_.begin(), pads_.end(),
                           [&](const Pad& p) { return rt::same_name(p.prompt, prompt); });
    return at == pads_.end() ? nullptr : &*at;
}

}  // namespace ui
