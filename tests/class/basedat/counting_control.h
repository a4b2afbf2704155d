// For tests of the input controls: a control whose Validation answers what
// the test sets and which counts its validations and AnyChange calls; and a
// key noted as the last one pressed, as the user would have pressed it.
#pragma once

#include "platform/runtime/value.h"
#include "platform/ui/keyboard.h"

namespace test_controls {

template <class Box>
class Counting : public Box {
public:
    using Box::Box;
    rt::Value answer = rt::Value(true);
    int validations = 0;
    int changes = 0;
    rt::Value Validation() override {
        ++validations;
        return answer;
    }
    void AnyChange() override { ++changes; }
};

inline void press(int code, Qt::Key key, const char* text) {
    ui::note_key(ui::KeyPress{code, 0}, key, 0, text);
}

}  // namespace test_controls
