// The wait window: a short text in a small window of its own, shown without
// waiting, for a time, or until a key press or mouse click.
//
// Without a wait it stays until the next key press, mouse click or wait
// window, or until cleared. A waiting one runs a nested event loop (timers and
// windows go on) and is gone when it returns. It stands at the default place
// (the top right corner of the main window), in the middle of the main window,
// or at a row and column in character cells of the main window (fractions
// kept). Line breaks are CR, LF or CR LF.
#pragma once

#include <optional>
#include <string>

namespace ui {

struct WaitOptions {
    // None: no wait; 0: until a key press or click; else at most this long.
    std::optional<double> seconds{};
    std::optional<double> row{}, column{};  // both or neither
    bool centred = false;
};

void wait_window(const std::string& text, const WaitOptions& options = {});
void clear_wait_window();

}  // namespace ui
