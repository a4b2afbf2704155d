// Translation of input masks into Qt's mask language, blanks as the blank.
#include "platform/ui/input_mask.h"

#include "platform/ui/qt_glue.h"

namespace ui {

QString qt_input_mask(std::string_view mask, bool upper) {
    if (mask.empty()) return {};
    QString r = upper ? QStringLiteral(">") : QString();
    const QString off = upper ? QStringLiteral(">") : QStringLiteral("!");
    for (QChar m : qt_text(mask)) {
        switch (m.unicode()) {
            case '9':
            case '#':
                r += '#';
                break;
            case 'A':
                r += 'a';
                break;
            case 'N':
                r += 'n';
                break;
            case 'X':
                r += 'x';
                break;
            case '!':
                r += ">x" + off;
                break;
            case 'L':
            case 'Y':
                r += ">a" + off;
                break;
            default:
                // Qt's own mask characters stand for themselves only when escaped.
                if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(m)) r += '\\';
                r += m;
        }
    }
    return r + ";" + ' ';
}

}  // namespace ui
