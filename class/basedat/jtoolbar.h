// jtoolbar: the toolbar every toolbar of a host application is built from.
//
// It routes the errors of its own methods and of its controls as a form does,
// with the toolbar's differences: it keeps the latest error only, handles
// errors also while the application ends, shows no focus case, and hands
// every dotted method back. It carries the resizer member Jresizer1, disables
// and enables its controls as a group (ModalDisable), keeps docked on a
// double-click and hides before it is destroyed. For a subclass that turns
// lresizeform on it carries the settings the sizing on open reads, with the
// form's defaults (nresizetype 0: left where it is).
#pragma once

#include <string>

#include "class/basedat/resizer.h"
#include "platform/ui/toolbar.h"

namespace basedat {

class jtoolbar : public ui::Toolbar {
public:
    jtoolbar();

    jresizer* Jresizer1() const;

    ui::Object* FindErrorHandler(const ui::Object& object) const;
    std::string Error(int tnError, const std::string& tcMethod, int tnLine);
    bool SetError(int tnError, const std::string& tcMethod, int tnLine);
    std::string HandleError();
    bool ResetError();

    // .T. disables the controls, .F. enables them again; a control whose own
    // ModalDisable is not .T. is left alone.
    void ModalDisable(bool tlIn);
    // Hook of a subclass: what a right click shows.
    virtual void ShowMenu() {}

protected:
    bool on_init() override;
    void on_resize() override;
    void on_dbl_click() override;
    void on_right_click() override;
    void on_destroy() override;
    rt::Resolution on_error(const rt::Error& error) override;
};

}  // namespace basedat
