// jMESSAGEBOX and mbox over the platform message box.
#include "proclib/message_box.h"

#include <string>
#include <string_view>

#include "platform/ui/message_box.h"
#include "proclib/arguments.h"
#include "proclib/service_mode.h"

namespace proclib {

namespace {

// Translates message box types and answers between numbers and letters around the platform's box.
// mbox takes its type apart into a BoxKind, adds the parts up again and goes through jMESSAGEBOX,
// which holds the service mode check. The BoxKind is kept until the box has ended, because a
// time-out may have to be answered with its default button. Only then is the code turned into a
// letter, if the type was given in letters.
constexpr int kSystemModal = 4096;

int number_or_zero(const rt::Value& v) {
    return int(number_or(v, 0));
}

struct BoxKind {
    int buttons = 0;
    int icon = 0;
    int default_button = 0;  // 0, 256 or 512
};

// A numeric type is taken apart by subtraction, the later match replacing the earlier.
BoxKind from_number(int n) {
    BoxKind k;
    // The system-modal flag is taken off here because mbox adds it to the type itself. For
    // example, 4388 leaves 292, which splits into default button 256, icon 32 and buttons 4.
    if (n >= kSystemModal) n -= kSystemModal;
    for (int default_button : {512, 256}) {
        if (n >= default_button) {
            k.default_button = default_button;
            n -= default_button;
        }
    }
    // The larger values must come first: tested from 16 upwards, 48 would be split into 16 and 32
    // and end as the wrong icon.
    for (int icon : {64, 48, 32, 16}) {
        if (n >= icon) {
            k.icon = icon;
            n -= icon;
        }
    }
    // The rest is not checked against the known button sets; default_button_code has its own range
    // test for that reason.
    k.buttons = n;
    return k;
}

BoxKind from_letters(std::string_view letters) {
    std::string up;
    for (char c : letters) up += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    const auto has = [&](char c) { return up.find(c) != std::string::npos; };
    BoxKind k;
    // Earlier branches win, so an O decides the set even beside a J. All groups read the same
    // letters: "WI" picks set 2 and also icon 64.
    if (has('O'))
        k.buttons = has('A') ? 1 : 0;
    else if (has('J') || has('Y') || has('N'))
        k.buttons = has('A') ? 3 : 4;
    else if (has('W') || has('R'))
        k.buttons = has('I') ? 2 : 5;
    if (has('S'))
        k.icon = 16;
    else if (has('?'))
        k.icon = 32;
    else if (has('!'))
        k.icon = 48;
    else if (has('I'))
        k.icon = 64;
    if (has('1'))
        k.default_button = 0;
    else if (has('2'))
        k.default_button = 256;
    else if (has('3'))
        k.default_button = 512;
    return k;
}

// The code of the default button: first, second and third button of each set.
int default_button_code(const BoxKind& k) {
    // Three characters for each button set, a blank where the set has no such button. Set 3 with
    // default 256 gives position 10, the 7 for No.
    static constexpr std::string_view kTable = "1  12 34567267 42 ";
    const size_t pos = size_t(k.buttons) * 3 + size_t(k.default_button / 256);
    if (k.buttons < 0 || pos >= kTable.size() || kTable[pos] == ' ') return 0;
    return kTable[pos] - '0';
}

rt::Value result_letter(int code) {
    static constexpr std::string_view kLetters = "XXOABWIJN";
    // The shift by one brings the time-out's -1 to position 0; 6 lands on J and 7 on N.
    const int pos = code + 1;
    return rt::Value(std::string(1, pos >= 0 && pos < int(kLetters.size()) ? kLetters[pos] : 'X'));
}

}  // namespace

int jMESSAGEBOX(const rt::Value& tctext, const rt::Value& tnart, const rt::Value& tccaption,
                const rt::Value& tntimeout) {
    if (in_service_mode() || !is_text(tctext)) return 0;
    return ui::message_box(tctext.as_text(), number_or_zero(tnart), text_or_empty(tccaption),
                           number_or_zero(tntimeout));
}

rt::Value mbox(const rt::Value& tctext, const rt::Value& tnart, const rt::Value& tccaption,
               const rt::Value& tnwait, const rt::Value& trettodefa) {
    const bool letters = is_text(tnart);
    const bool typed = letters || is_number(tnart);
    // Without a usable type the caption is dropped as well, so the box gets the default title.
    const std::string title = typed ? trimmed(text_or_empty(tccaption)) : std::string();
    const BoxKind kind =
        letters ? from_letters(tnart.as_text()) : from_number(number_or_zero(tnart));

    const rt::Value text = is_text(tctext) ? rt::Value(trimmed(tctext.as_text())) : tctext;
    int code = jMESSAGEBOX(text, kind.buttons + kind.icon + kind.default_button + kSystemModal,
                           title, number_or_zero(tnwait));
    // Only a negative code is replaced; the 0 of a box that was not shown stays 0.
    if (code < 0 && is_true(trettodefa)) code = default_button_code(kind);
    return letters ? result_letter(code) : rt::Value(code);
}

}  // namespace proclib
