// Typed text checked, completed with literals and upper-cased by the mask.
#include "platform/ui/input_mask.h"

namespace ui {

namespace {

bool is_placeholder(QChar m) {
    return QStringLiteral("9#ANLYX!").contains(m);
}

bool is_sign(QChar c) {
    return c == '+' || c == '-';
}

// Whether c may stand where the mask has m; c is upper-cased where m says so.
bool fits(QChar m, QChar& c) {
    switch (m.unicode()) {
        case '9':
            return c.isDigit() || is_sign(c);
        case '#':
            return c.isDigit() || c == ' ' || is_sign(c);
        case 'A':
            return c.isLetter();
        case 'N':
            return c.isLetterOrNumber();
        case 'L':
        case 'Y':
            c = c.toUpper();
            return QStringLiteral("TFYN").contains(c);
        case '!':
            c = c.toUpper();
            return true;
        default:
            return true;
    }
}

}  // namespace

QValidator::State InputMaskValidator::validate(QString& input, int& pos) const {
    if (upper_) input = input.toUpper();
    if (mask_.isEmpty()) return Acceptable;
    for (int i = 0; i < input.size(); ++i) {
        if (i >= mask_.size()) return Invalid;
        QChar m = mask_[i];
        if (!is_placeholder(m)) {
            if (input[i] == m) continue;
            input.insert(i, m);
            if (pos > i) ++pos;
            continue;
        }
        QChar c = input[i];
        if (!fits(m, c)) return Invalid;
        input[i] = c;
    }
    return Acceptable;
}

}  // namespace ui
