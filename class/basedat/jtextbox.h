// jtextbox: the framework's single-line input box.
//
// On top of the common control protocol it applies an object mode (cobjmode:
// colours, pointer, tab stop, read-only state and visibility in one step),
// shows nfocuscolor while it has the focus and its resting colour (nbackcolor)
// again on leaving, marks an empty value (the displayed text without the
// characters of cexclchar), selects its text on entry, offers the German edit
// menu, and warns on every key while Caps Lock is on in a box bound to a
// number, a date or a date-time. ischanged compares texts without their
// trailing blanks; xoldvalue is kept at Init and on every entry.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/text_box.h"

namespace basedat {

class jtextbox : public input_control<ui::TextBox> {
public:
    jtextbox();

    // Applies cobjmode.
    void setobjmode();
    // Paints the resting or empty colour into BackColor and nbackcolor.
    void setbackcolor() override;
    void AnyChange() override;
    void ShortcutMenu(ui::Popup& popup) override;
    // Only store; a subclass couples sizes there.
    virtual void fontsize_assign(const rt::Value& vNewVal);
    virtual void height_assign(const rt::Value& vNewVal);
    virtual void readonly_assign(const rt::Value& tReadOnly);
    virtual void visible_assign(const rt::Value& tVisible);

protected:
    bool on_init() override;
    void on_got_focus() override;
    void on_lost_focus() override;
    void on_key_press(int nKeyCode, int nShiftAltCtrl) override;
    void on_refresh() override;

private:
    void tell_grid();
    bool marked_empty() const;
    bool in_objmode_ = false;
};

}  // namespace basedat
