// jpageactiv: an invisible line that a form places on a page. Each time the
// page comes to the front after the form's initialisation (linitdone), it
// refreshes the page and, on a framework form, puts the focus on the page's
// first control, under one level of the form's drawing lock.
#pragma once

#include "class/basedat/jline.h"

namespace basedat {

class jpageactiv : public jline {
public:
    jpageactiv();

    void UIEnable(bool lEnable);

protected:
    void on_ui_enable(bool enable) override { UIEnable(enable); }
};

}  // namespace basedat
