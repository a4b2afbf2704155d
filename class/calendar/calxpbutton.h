// calxpbutton: a flat picture button. Under the mouse it is drawn in its
// container's highlight colour with a one-pixel border; otherwise it is
// transparent and without border. Its picture, Calimage1, passes the mouse's
// coming and going on to the button; its clicks are the button's.
#pragma once

#include "class/calendar/plain_classes.h"
#include "platform/ui/container.h"

namespace calendar {

class calxpbutton : public ui::Container {
public:
    calxpbutton();

    calimage* Calimage1() const { return image_; }

protected:
    void on_mouse_enter() override;
    void on_mouse_leave() override;

private:
    calimage* image_;
};

}  // namespace calendar
