// ToggleButton: what check boxes and option buttons share, a box with its
// caption. Alignment 0 puts the box left of the caption, 1 right of it;
// AutoSize fits Width and Height to the caption in the current font, again
// whenever the caption or the font changes. Style 1 (graphical) draws it as a
// push button (graphical_button.h).
#pragma once

#include "platform/ui/graphical_button.h"
#include "platform/ui/object.h"

namespace ui {

class ToggleButton : public Object {
protected:
    template <class QtButton>
    ToggleButton(BaseKind kind, GraphicalButton<QtButton>* button)
        : ToggleButton(kind, button, button) {}
    static const Descriptor& properties();
    bool focusable() const override { return true; }
    // The graphical style's state; lives as long as the widget.
    GraphicalLook& look() { return *look_; }

private:
    ToggleButton(BaseKind kind, QAbstractButton* button, GraphicalLook* look);
    void fit();
    QPointer<QAbstractButton> button_;
    GraphicalLook* look_;
};

}  // namespace ui
