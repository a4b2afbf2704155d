// The user-input count: key presses, mouse-button presses and wheel turns
// raise it, each again when repeated; moves and releases do not.
#include "platform/ui/user_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/toolkit.h"

namespace {

// Each case makes a new Qt event, sends it to the widget of one form and compares how far the
// count rose. Only the difference is checked, because the count is shared by the whole process and
// its starting value depends on what ran before. The cases run in their listed order against the
// same form, which lets the second press of the same key prove that a repeat counts again.
struct InputCase {
    const char* what;
    // Hands ownership of the new event to the caller.
    std::function<QEvent*()> make;
    uint64_t counted;
};

// The button is the one that changed and held is the state after the change, so a left press
// passes the left button twice and its release passes an empty set.
QMouseEvent* mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    return new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), button, held, Qt::NoModifier);
}

TEST(UserInput, EachKindOfInputCountsOrNot) {
    // Comes before the form, since Qt widgets need an application object to exist.
    ui::ensure_toolkit();
    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    const std::vector<InputCase> cases = {
        {"key a", [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); },
         1},
        {"key a again",
         [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); }, 1},
        {"lone Shift",
         [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier); }, 1},
        {"key release",
         [] { return new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"); }, 0},
        {"left press",
         [] { return mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton); }, 1},
        {"left release", [] { return mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {}); }, 0},
        {"right press",
         [] { return mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton); }, 1},
        {"move", [] { return mouse(QEvent::MouseMove, Qt::NoButton, {}); }, 0},
        {"wheel",
         [] {
             // The angle is in eighths of a degree, so 120 is one usual 15-degree notch.
             return new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120),
                                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         },
         1},
    };
    for (const InputCase& c : cases) {
        // sendEvent does not take the event over, so it is freed here at the end of each round.
        std::unique_ptr<QEvent> event(c.make());
        const uint64_t before = ui::user_input_count();
        QApplication::sendEvent(form->widget(), event.get());
        EXPECT_EQ(ui::user_input_count() - before, c.counted) << c.what;
    }
    form->release();
}

}  // namespace
