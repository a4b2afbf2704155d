// jcheckbox: the framework's check box, and jcheckboxme, the check box that
// colours itself while it is not ticked.
//
// The box keeps its value in xoldvalue on taking the focus, marks the change
// after a validated change (Escape alone skips the validation), refuses the
// focus in a read-only grid column, swallows Enter, toggles on Space and
// validates at once, and passes Ctrl+Enter on to the next control. A centred
// box never sizes itself.
//
// jcheckboxme always marks the form's lischanged, and repaints its empty
// marking whenever code sets its enabled, read-only, visible state or value.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/check_box.h"

namespace basedat {

class jcheckbox : public input_control<ui::CheckBox> {
public:
    jcheckbox();

protected:
    explicit jcheckbox(InputTraits input);

    bool on_init() override;
    bool on_when() override;
    void on_key_press(int nKeyCode, int nShiftAltCtrl) override;

private:
    void pass_ctrl_enter_on(int nShiftAltCtrl);
};

class jcheckboxme : public jcheckbox {
public:
    jcheckboxme();

    // Paints the marking only while the box is enabled, visible and
    // writable and its value is empty.
    void setbackcolor() override;
    virtual void enabled_assign(const rt::Value& tEnabled);
    virtual void readonly_assign(const rt::Value& tReadOnly);
    virtual void visible_assign(const rt::Value& tVisible);
    virtual void value_assign(const rt::Value& tValue);

protected:
    bool on_init() override;
};

}  // namespace basedat
