// Records every message box the code under test shows and answers it from a
// queue (1, OK, when the queue is empty). Also leaves service mode off.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"

namespace ui {

inline bool operator==(const BoxRequest& a, const BoxRequest& b) {
    return a.text == b.text && a.type == b.type && a.title == b.title &&
           a.timeout_ms == b.timeout_ms;
}

inline void PrintTo(const BoxRequest& b, std::ostream* os) {
    *os << "{\"" << b.text << "\", " << b.type << ", \"" << b.title << "\", " << b.timeout_ms
        << "}";
}

}  // namespace ui

namespace proclib_test {

class BoxRecorder {
public:
    BoxRecorder() {
        ui::set_box_responder([this](const ui::BoxRequest& box) {
            boxes.push_back(box);
            if (answers.empty()) return 1;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        ui::main_window().add_property("lIsService", false);
        ui::main_window().set_property("lIsService", false);
    }
    ~BoxRecorder() { ui::set_box_responder(nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<ui::BoxRequest> boxes;
    std::deque<int> answers;
};

}  // namespace proclib_test
