// jshape: the framework's shape, transparent; a right click shows its own
// shortcut menu, which holds only what a hook object adds.
//
// jshapecursor: a shape the user drags along one axis as a movable marker.
// A left mouse-down gives the form's nXOffset and nYOffset the marker's left
// and top and drags an outline of it; dropped on itself, the marker takes the
// drop's x as its left (nkoordinate 0) or its y as its top (any other value).
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/shapes.h"

namespace basedat {

class jshape : public control<ui::Shape> {
public:
    jshape();

    // Only store; a subclass makes a size follow another there.
    virtual void width_assign(const rt::Value& tWidth);
    virtual void height_assign(const rt::Value& tHeight);
};

class jshapecursor : public jshape {
public:
    jshapecursor();

protected:
    void on_mouse_down(int nButton, int nShift, double nXCoord, double nYCoord) override;
    void on_drag_drop(ui::Object& oSource, double nXCoord, double nYCoord) override;
};

}  // namespace basedat
