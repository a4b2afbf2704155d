// Texts that their control cuts off: a label's caption wider or, wrapped,
// taller than the label, a button's, a list entry's or a text box's line.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace tavolix_test {

// Finds visible controls whose text does not fit their present size. The search walks the form's
// controls, measures each text in the widget's own font, picks the rule by Qt class, and adds a
// line with the name and, mostly, the needed and the given size, the latter written like "10,20
// 80x17". A combo box can add several lines, one per entry. Sizes are read as they stand, so the
// form needs its final layout before the call.
inline std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// Texts that their control cuts off, with what they need.
inline std::vector<std::string> cut_texts(const ui::Form& form) {
    std::vector<std::string> out;
    for (ui::Object* c : form.controls()) {
        QWidget* w = c->widget();
        if (!c->visible() || !w) continue;
        const QFontMetrics fm(w->font());
        const QSize size = w->size();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A wrapped label is judged by the height its text takes at the present width, an
            // unwrapped one by its width and one line's height.
            const bool fits = label->wordWrap()
                                  ? label->heightForWidth(size.width()) <= size.height()
                                  : fm.horizontalAdvance(label->text()) <= size.width() &&
                                        fm.height() <= size.height();
            if (!fits)
                out.push_back(c->name() + " \"" + label->text().toStdString() + "\" needs " +
                              std::to_string(fm.horizontalAdvance(label->text())) + " or " +
                              std::to_string(label->heightForWidth(size.width())) + " in " +
                              describe(w->geometry()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Twelve pixels across and four down are kept for the frame: a text 70 wide needs a
            // button of 82.
            if (fm.horizontalAdvance(button->text()) + 12 > size.width() ||
                fm.height() + 4 > size.height())
                out.push_back(c->name() + " \"" + button->text().toStdString() + "\" needs " +
                              std::to_string(fm.horizontalAdvance(button->text())) + " in " +
                              describe(w->geometry()));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Each entry is measured, not just the current one, with room for the icon and 36
            // pixels more: 100 of text and a 16 pixel icon need 152.
            for (int i = 0; i < combo->count(); ++i)
                if (fm.horizontalAdvance(combo->itemText(i)) + combo->iconSize().width() + 36 >
                    size.width())
                    out.push_back(c->name() + " \"" + combo->itemText(i).toStdString() +
                                  "\" needs " +
                                  std::to_string(fm.horizontalAdvance(combo->itemText(i))) +
                                  " in " + describe(w->geometry()));
        } else if (qobject_cast<QLineEdit*>(w)) {
            // Only the height counts, since a line edit scrolls a long text sideways.
            if (fm.height() + 4 > size.height()) out.push_back(c->name());
        }
    }
    return out;
}

}  // namespace tavolix_test
