// ToggleButton: what check boxes and option buttons share, a box with its
// caption. Alignment 0 puts the box left of the caption, 1 right of it;
// AutoSize fits Width and Height to the caption in the current font, again
// whenever the caption or the font changes.
#pragma once

#include "platform/ui/object.h"

class QAbstractButton;

namespace ui {

class ToggleButton : public Object {
protected:
    ToggleButton(BaseKind kind, QAbstractButton* button);
    static const Descriptor& properties();
    bool focusable() const override { return true; }

private:
    void fit();
    QPointer<QAbstractButton> button_;
};

}  // namespace ui
