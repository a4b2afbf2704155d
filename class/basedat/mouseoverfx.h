// _mouseoverfx: a non-visual object that draws a raised frame around the
// control under the mouse, on the form that holds it (or on the main window
// when it lies in no form).
//
// A control calls HighlightMe with itself from its mouse move, the form (or a
// container) calls CancelHighlight from its own. The frame runs nmargin
// pixels outside the control, drawn with an nhighlightwidth pen, its left and
// top edges in ihighlightcolor, its bottom and right edges in ishadowcolor
// (the system's button highlight and shadow unless the application changes
// them); the host's drawing settings are as before afterwards. A control
// counts as the one framed when its name and its parent's name are the same.
#pragma once

#include "class/basedat/jcustom.h"
#include "platform/runtime/value.h"

namespace ui {
class Form;
}

namespace basedat {

class _mouseoverfx : public jcustom {
public:
    _mouseoverfx();

    // False when there is nothing to do, true when it drew a frame.
    bool HighlightMe(const rt::Value& toObject);
    // True when it removed a frame, false when none was shown.
    bool CancelHighlight();

protected:
    bool on_init() override;
    void on_destroy() override;

private:
    ui::Form* host() const;
    void draw_frame(ui::Form& host, const ui::Object& control);
};

}  // namespace basedat
