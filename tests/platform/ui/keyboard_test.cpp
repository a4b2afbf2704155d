// Key codes and shift states as key handlers receive them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <Qt>

#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"

namespace {

// Checks key codes at two levels: a table of Qt keys goes straight into translate_key, and key
// events sent to a text box show what its key handler gets. The event tests also read last_key and
// caps_lock, which are free functions and not members of the box, so their state is not tied to
// one form. The handler records a key first and may then keep it from the box.
struct KeyCase {
    int qt_key;
    Qt::KeyboardModifiers mods;
    const char* text;
    int code;
    int shift;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase; otherwise a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.qt_key, c.mods.toInt(), c.text, c.code, c.shift);
}

class KeyCodes : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodes, Translate) {
    const KeyCase& c = GetParam();
    // No event is involved, so each case supplies the text Qt would deliver with the key, such as
    // "\x17" for Ctrl+W.
    ui::KeyPress k = ui::translate_key(c.qt_key, int(c.mods), c.text);
    EXPECT_EQ(k.code, c.code);
    EXPECT_EQ(k.shift, c.shift);
}

// Letters take their code from the text: Key_A gives 97 with "a" and 65 with "A", and the two
// UTF-8 bytes c3 a4 give the single code 228. Arrow keys take it from key and modifiers: Up is 5
// alone, 56 with Shift and 141 with Ctrl. F2 and F10 have negative codes, and a lone Shift has
// code 0 but still reports shift state 1.
INSTANTIATE_TEST_SUITE_P(Table, KeyCodes,
                         testing::Values(KeyCase{Qt::Key_A, Qt::NoModifier, "a", 97, 0},
                                         KeyCase{Qt::Key_A, Qt::ShiftModifier, "A", 65, 1},
                                         KeyCase{Qt::Key_Adiaeresis, Qt::NoModifier, "\xc3\xa4",
                                                 228, 0},
                                         KeyCase{Qt::Key_Return, Qt::NoModifier, "\r", 13, 0},
                                         KeyCase{Qt::Key_Return, Qt::ControlModifier, "", 10, 2},
                                         KeyCase{Qt::Key_Space, Qt::NoModifier, " ", 32, 0},
                                         KeyCase{Qt::Key_Escape, Qt::NoModifier, "", 27, 0},
                                         KeyCase{Qt::Key_Tab, Qt::NoModifier, "\t", 9, 0},
                                         KeyCase{Qt::Key_Backtab, Qt::ShiftModifier, "", 15, 1},
                                         KeyCase{Qt::Key_Backspace, Qt::NoModifier, "\b", 127, 0},
                                         KeyCase{Qt::Key_Delete, Qt::NoModifier, "", 7, 0},
                                         KeyCase{Qt::Key_Up, Qt::NoModifier, "", 5, 0},
                                         KeyCase{Qt::Key_Down, Qt::NoModifier, "", 24, 0},
                                         KeyCase{Qt::Key_Up, Qt::ShiftModifier, "", 56, 1},
                                         KeyCase{Qt::Key_Down, Qt::ShiftModifier, "", 50, 1},
                                         KeyCase{Qt::Key_Up, Qt::ControlModifier, "", 141, 2},
                                         KeyCase{Qt::Key_Down, Qt::ControlModifier, "", 145, 2},
                                         KeyCase{Qt::Key_PageUp, Qt::NoModifier, "", 18, 0},
                                         KeyCase{Qt::Key_PageDown, Qt::NoModifier, "", 3, 0},
                                         KeyCase{Qt::Key_Home, Qt::NoModifier, "", 1, 0},
                                         KeyCase{Qt::Key_End, Qt::NoModifier, "", 6, 0},
                                         KeyCase{Qt::Key_W, Qt::ControlModifier, "\x17", 23, 2},
                                         KeyCase{Qt::Key_F1, Qt::NoModifier, "", 28, 0},
                                         KeyCase{Qt::Key_F2, Qt::NoModifier, "", -1, 0},
                                         KeyCase{Qt::Key_F10, Qt::NoModifier, "", -9, 0},
                                         KeyCase{Qt::Key_F12, Qt::NoModifier, "", 134, 0},
                                         KeyCase{Qt::Key_Shift, Qt::ShiftModifier, "", 0, 1}));

class KeyBox : public ui::TextBox {
public:
    std::vector<std::pair<int, int>> keys;

protected:
    void on_key_press(int code, int shift) override {
        keys.emplace_back(code, shift);
        // The key is recorded before its default is cancelled, so x appears in keys but not in the
        // box's text.
        if (code == 'x') no_default();
    }
};

class KeyForm : public ui::Form {
public:
    KeyForm() { box = add_object<KeyBox>("Text1"); }
    KeyBox* box;
};

void send_key(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and callers can check the result at once.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

TEST(Keyboard, KeyPressEventGetsCodesAndCanKeepTheKey) {
    auto form = ui::create_form<KeyForm>();
    QWidget* w = form->box->widget();
    send_key(w, Qt::Key_A, Qt::NoModifier, "a");
    send_key(w, Qt::Key_X, Qt::NoModifier, "x");
    send_key(w, Qt::Key_Up, Qt::ShiftModifier, "");
    EXPECT_EQ(form->box->keys, (std::vector<std::pair<int, int>>{{97, 0}, {120, 0}, {56, 1}}));
    EXPECT_EQ(form->box->shown_text(), "a");  // x was kept from the box
    // Keys without text count too, and the value is the translated code of Shift+Up, not Qt's key
    // number.
    EXPECT_EQ(ui::last_key(), 56);
    form->release();
}

TEST(Keyboard, CapsLockFollowsTheLettersTyped) {
    auto form = ui::create_form<KeyForm>();
    QWidget* w = form->box->widget();
    // The state is worked out from letter and Shift together: a capital without Shift means the
    // lock is on.
    send_key(w, Qt::Key_B, Qt::NoModifier, "B");
    EXPECT_TRUE(ui::caps_lock());
    // A small letter typed with Shift means the same, so the state must stay on.
    send_key(w, Qt::Key_B, Qt::ShiftModifier, "b");
    EXPECT_TRUE(ui::caps_lock());
    // A small letter without Shift is possible only with the lock off, so this key turns the state
    // off again.
    send_key(w, Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_FALSE(ui::caps_lock());
    form->release();
}

}  // namespace
