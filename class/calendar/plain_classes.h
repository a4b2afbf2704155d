// The calendar library's plain classes: a grid, a shape, a command button, a
// display-only text box, an image, and a text box whose value passes through
// an access and an assign method.
#pragma once

#include "platform/runtime/value.h"
#include "platform/ui/command_button.h"
#include "platform/ui/grid.h"
#include "platform/ui/shapes.h"
#include "platform/ui/text_box.h"

namespace calendar {

class calgrid : public ui::Grid {
public:
    calgrid();
};

class calshape : public ui::Shape {
public:
    calshape();
};

class calbutton : public ui::CommandButton {
public:
    calbutton();
};

// Shows a value; never takes the focus.
class caltextbox : public ui::TextBox {
public:
    caltextbox();

protected:
    bool on_when() override { return false; }
};

class calimage : public ui::Image {
public:
    calimage();
};

// Every read and write of the value runs value_access and value_assign, so a
// subclass can act on them.
class clshiddendt : public ui::TextBox {
public:
    clshiddendt();
    virtual rt::Value value_access();
    virtual void value_assign(const rt::Value& vNewVal);
};

}  // namespace calendar
