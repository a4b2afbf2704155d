// Mapping of Qt key events onto the key codes that key handlers receive.
#include "platform/ui/keyboard.h"

#include <QChar>
#include <QList>
#include <QString>
#include <Qt>

namespace ui {

namespace {

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

struct Special {
    int qt_key;
    int plain, shift, ctrl, alt;
};

// Navigation and editing keys; -999 where the combination keeps the plain code.
constexpr int kSame = -999;
// Columns after the Qt key: the code alone, with Shift, with Ctrl, with Alt.
constexpr Special kSpecials[] = {
    {Qt::Key_Up, 5, 56, 141, 152},
    {Qt::Key_Down, 24, 50, 145, 160},
    {Qt::Key_Left, 19, 52, 26, 155},
    {Qt::Key_Right, 4, 54, 2, 157},
    {Qt::Key_Home, 1, 55, 29, 151},
    {Qt::Key_End, 6, 49, 23, 159},
    {Qt::Key_PageUp, 18, 57, 31, 153},
    {Qt::Key_PageDown, 3, 51, 30, 161},
    {Qt::Key_Insert, 22, 48, 146, 162},
    {Qt::Key_Delete, 7, kSame, 147, 163},
    {Qt::Key_Backspace, 127, kSame, kSame, kSame},
    {Qt::Key_Escape, 27, kSame, kSame, kSame},
    {Qt::Key_Tab, 9, 15, 148, kSame},
    {Qt::Key_Backtab, 15, 15, kSame, kSame},
    {Qt::Key_Return, 13, kSame, 10, kSame},
    {Qt::Key_Enter, 13, kSame, 10, kSame},
};

// Alt+letter gives the letter key's scan code.
constexpr int kAltLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Alt outranks Ctrl, and Ctrl outranks Shift. F5 gives -4 alone, 88 with Shift, 98 with Ctrl and
// 108 with Alt; F12 has k = 1 and gives 134, 136, 138 and 140.
int function_key(int n, int shift) {
    // n 1..12
    if (n <= 10) {
        if (shift & kAlt) return 103 + n;
        if (shift & kCtrl) return 93 + n;
        if (shift & kShift) return 83 + n;
        return n == 1 ? 28 : -(n - 1);
    }
    int k = n - 11;  // 0 or 1
    if (shift & kAlt) return 139 + k;
    if (shift & kCtrl) return 137 + k;
    if (shift & kShift) return 135 + k;
    return 133 + k;
}

// Shared by the whole process and written only by note_key.
int g_last_key = 0;
bool g_caps = false;

}  // namespace

int shift_state(int mods) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= kShift;
    if (mods & Qt::ControlModifier) s |= kCtrl;
    if (mods & Qt::AltModifier) s |= kAlt;
    return s;
}

// Tries the sources in a fixed order: modifiers, function keys, the special table, Ctrl or Alt
// letters, and last the text. Special keys come before the text because Enter or Tab may carry a
// control character as text.
KeyPress translate_key(int qt_key, int qt_modifiers, const std::string& text) {
    int shift = shift_state(qt_modifiers);
    switch (qt_key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_AltGr:
            return {0, shift};
        default:
            break;
    }
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12)
        return {function_key(qt_key - Qt::Key_F1 + 1, shift), shift};
    for (const Special& s : kSpecials) {
        if (s.qt_key != qt_key) continue;
        int code = s.plain;
        // One modifier picks the column: Ctrl+Shift+Up gives 141, the Ctrl code. Shift+Delete
        // finds kSame and so falls back to 7.
        if (shift & kAlt) {
            code = s.alt;
        } else if (shift & kCtrl) {
            code = s.ctrl;
        } else if (shift & kShift) {
            code = s.shift;
        }
        return {code == kSame ? s.plain : code, shift};
    }
    bool letter = qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z;
    // Ctrl+C gives 3. With Ctrl and Alt both down neither letter rule applies, so a character
    // typed that way arrives by its text.
    if (letter && (shift & kCtrl) && !(shift & kAlt)) return {qt_key - Qt::Key_A + 1, shift};
    if (letter && (shift & kAlt) && !(shift & kCtrl))
        return {kAltLetters[qt_key - Qt::Key_A], shift};
    QString t = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Takes the first whole code point, so a character outside the 16-bit range is not cut in
    // half; control characters below 32 are left out.
    if (!t.isEmpty() && t[0].unicode() >= 32) return {int(t.toUcs4().front()), shift};
    if (qt_key == Qt::Key_Space) return {32, shift};
    return {0, shift};
}

void note_key(KeyPress key, int qt_key, int qt_modifiers, const std::string& text) {
    if (qt_key == Qt::Key_CapsLock) {
        g_caps = !g_caps;
        return;
    }
    // A lone modifier leaves the last key as it was.
    if (key.code != 0) g_last_key = key.code;
    QString t = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (t.size() == 1 && t[0].isLetter() && t[0].toUpper() != t[0].toLower()) {
        bool shifted = qt_modifiers & Qt::ShiftModifier;
        // "A" without Shift or "a" with Shift means Caps Lock is on; "A" with Shift means it is
        // off. This corrects the state when the key was toggled elsewhere. Characters without two
        // cases tell nothing and are skipped above.
        g_caps = t[0].isUpper() != shifted;
    }
}

int last_key() {
    return g_last_key;
}
bool caps_lock() {
    return g_caps;
}

}  // namespace ui
