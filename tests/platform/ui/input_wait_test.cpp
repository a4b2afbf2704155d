// The timed wait takes one key press or click, pending or arriving while it
// runs, so that no window receives it; a lone modifier is no key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

#include "platform/ui/toolkit.h"
#include "platform/ui/ui.h"

namespace {

// Posts key presses and clicks to a line edit, calls take_input, and checks both what it returned
// and what the edit still received. The toolkit is made ready before the edit, because a Qt widget
// needs an application object.
class InputWait : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensure_toolkit();
        edit = std::make_unique<QLineEdit>();
        edit->show();
    }

    void post_key(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // postEvent only queues the event and takes ownership of it, so it must be on the heap and
        // stays pending until events are processed.
        QCoreApplication::postEvent(edit.get(), new QKeyEvent(QEvent::KeyPress, key, mods, text));
    }
    void post_click() {
        const QPointF at(2, 2);
        QCoreApplication::postEvent(
            edit.get(), new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                        Qt::LeftButton, Qt::NoModifier));
    }

    std::unique_ptr<QLineEdit> edit;
};

TEST_F(InputWait, APendingKeyIsTakenAndTheNextOneReachesTheWindow) {
    post_key(Qt::Key_Shift, "", Qt::ShiftModifier);
    post_key(Qt::Key_A, "a");
    post_key(Qt::Key_B, "b");
    const ui::TakenInput taken = ui::take_input(1);
    EXPECT_EQ(taken.kind, ui::TakenInput::Kind::Key);
    EXPECT_EQ(taken.key, (ui::KeyPress{97, 0}));
    // Nothing here processes events after the call, so "b" reached the edit while take_input was
    // running.
    EXPECT_EQ(edit->text(), "b");
}

TEST_F(InputWait, AClickIsTaken) {
    post_click();
    EXPECT_EQ(ui::take_input(0).kind, ui::TakenInput::Kind::Click);
}

TEST_F(InputWait, InputArrivingWhileItWaitsEndsTheWait) {
    // The timer can fire only while events are processed, so this key arrives from inside the
    // wait.
    QTimer::singleShot(5, [&] { post_key(Qt::Key_Escape, "\x1b"); });
    const ui::TakenInput taken = ui::take_input(5000);
    EXPECT_EQ(taken.kind, ui::TakenInput::Kind::Key);
    EXPECT_EQ(taken.key.code, 27);
}

TEST_F(InputWait, WithoutInputTheTimeRunsOut) {
    EXPECT_EQ(ui::take_input(2).kind, ui::TakenInput::Kind::None);
    EXPECT_EQ(ui::take_input(0).kind, ui::TakenInput::Kind::None);
    EXPECT_EQ(edit->text(), "");
}

}  // namespace
