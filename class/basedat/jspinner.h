// jspinner: the framework's spinner.
//
// It selects its text on entry, keeps its value in xoldvalue on taking the
// focus, validates with the cancel tests (Escape, or a cancel button under
// the mouse) and marks the change through cmarkchngvar, offers the edit menu,
// and colours itself while its value is 0 (lmarkempty): the back colour alone,
// from Init on and after every change.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/spinner.h"

namespace basedat {

class jspinner : public input_control<ui::Spinner> {
public:
    jspinner();

    void ShortcutMenu(ui::Popup& popup) override;
    void setbackcolor() override;
    // Only stores; a subclass keeps a neighbour's height there.
    virtual void height_assign(const rt::Value& tHeight);

protected:
    bool on_init() override;
    void on_got_focus() override;
    void on_interactive_change() override;
    void on_programmatic_change() override;
};

}  // namespace basedat
