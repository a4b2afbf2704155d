// Records every message box the code under test shows and answers it from a
// queue (1, OK, when the queue is empty), through the test responder, and the
// texts of the wait windows; every other request gets its neutral answer.
// Also leaves service mode off.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/main_window.h"
#include "tests/support/gtest_responder.h"

namespace ui {

// A box as the recorder keeps it.
struct BoxRequest {
    std::string text;
    int type = 0;
    std::string title;
    int timeout_ms = 0;  // 0: no time-out

    bool operator==(const BoxRequest&) const = default;
};

inline void PrintTo(const BoxRequest& b, std::ostream* os) {
    *os << "{\"" << b.text << "\", " << b.type << ", \"" << b.title << "\", " << b.timeout_ms
        << "}";
}

}  // namespace ui

namespace proclib_test {

class BoxRecorder {
public:
    BoxRecorder() {
        responder_.answer_with([this](const ui::DialogRequest& r) {
            if (r.kind == ui::DialogKind::Wait) waits.push_back(r.text);
            if (r.kind != ui::DialogKind::Box) return ui::neutral_answer(r);
            boxes.push_back({r.text, r.type, r.title, r.timeout_ms});
            if (answers.empty()) return ui::DialogAnswer{1};
            const int answer = answers.front();
            answers.pop_front();
            return ui::DialogAnswer{answer};
        });
        ui::main_window().add_property("lIsService", false);
        ui::main_window().set_property("lIsService", false);
    }

    std::vector<ui::BoxRequest> boxes;
    std::vector<std::string> waits;
    std::deque<int> answers;

private:
    ui::GTestResponder responder_;
};

}  // namespace proclib_test
