// Test helpers for the real dialogs: showing windows in an offscreen run, code
// run once the next window is up.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/runtime/clock.h"
#include "platform/runtime/settings.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/toolkit.h"
#include "tests/support/fixture_files.h"

namespace ui_test {

// While alive the run is not headless: real windows are shown (offscreen).
class ShowWindows {
public:
    ShowWindows() {
        ui::ensure_toolkit();
        saved_ = rt::run_modes().headless;
        rt::run_modes().headless = false;
    }
    ~ShowWindows() { rt::run_modes().headless = saved_; }

private:
    bool saved_;
};

// While alive the run time's clock stands still until advance() moves it on;
// advance() then fires what has become due.
class StillClock {
public:
    StillClock() { rt::set_test_clock(*rt::DateTime::from_parts(2024, 5, 1, 10, 0, 0)); }
    ~StillClock() { rt::clear_test_clock(); }
    void advance(int64_t ms) {
        rt::advance_test_clock(ms);
        ui::process_events();
    }
};

// Runs body with the modal window that is up after ms milliseconds.
template <class W>
void with_modal_later(int ms, std::function<void(W&)> body) {
    QTimer::singleShot(ms, [body] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (w) {
            body(*w);
        } else {
            ADD_FAILURE() << "no modal window of the kind looked for";
        }
    });
}

}  // namespace ui_test
