// jform: the form every form of the system is built from.
//
// It carries the resizer member Jresizer (initialised before the form's own
// Init, so it sees the designed size), opens maximised (nresizetype 1) or
// placed and sized relative to the area it lives in, the main window's or the
// screen's (0 and 2), scales its controls at every size change, and routes
// the errors of its own methods and of its controls: each is recorded in
// aErrorInfo, then handed to an error object of the host, or asked of the
// user, and the answer is carried out.
// Subclasses add members in their constructor and call the jform event they
// override first (as the language's DODEFAULT does).
#pragma once

#include <optional>
#include <string>

#include "class/basedat/resizer.h"
#include "platform/ui/form.h"

namespace basedat {

class jform : public ui::Form {
public:
    jform();

    jresizer* Jresizer() const;

    // Error routing. Error gives a member's error back its resolution code;
    // for the form's own errors it carries the resolution out itself.
    ui::Object* FindErrorHandler(const ui::Object& object) const;
    std::string Error(int tnError, const std::string& tcMethod, int tnLine);
    bool SetError(int tnError, const std::string& tcMethod, int tnLine);
    std::string HandleError();
    bool ResetError();

    // Focus and pages. A null container is the form.
    bool SetFocusToFirstObject(ui::Object* container = nullptr);
    bool ActivateObjectPage(ui::Object* object, bool tlsetfocus);

    // Menu programs, run by name from the procedure registry ("kunden.mpr").
    // ShowMenu loads the add-on menus of the list, else of caddmenu, else of
    // the host configuration's caddmenu, into the main window's menu bar.
    void ShowMenu(std::optional<std::string> list = std::nullopt);
    // Runs the context-menu program ccontextmenu with the form, when it exists.
    void ShortcutMenu();

    // Refresh between the two hooks, under the drawing lock.
    void RefreshForm();
    virtual void BeforeRefresh() {}
    virtual void AfterRefresh() {}
    // Sets the object-valued properties of object to null, but for the
    // parent, the active control and form, odm and ods.
    void ObjCleanUp(ui::Object* object);
    // The setter of lischanged; every assignment runs it.
    virtual void lischanged_assign(const rt::Value& value);

    // The activation pass (activation.h) from object, as a rule the form.
    void setallstatus(rt::Object* object, const rt::Value& tnenabled);
    void setcontrolenabled(rt::Object* object, const rt::Value& tnenabled);
    // Locks the form; or, while ledit is true, unlocks it, shows the objects
    // that hide when disabled and refreshes it.
    void set_activate(bool tldeaktivate);

    // The control table: asked for a file, written at the nwritecontrols level.
    void writecontrols();
    void readcontrols(ui::Object& object, const std::string& path, const std::string& alias);

protected:
    bool on_load() override;
    bool on_init() override;
    void on_show(int style) override;
    void on_resize() override;
    void on_click() override;
    void on_right_click() override;
    void on_got_focus() override;
    void on_deactivate() override;
    void on_destroy() override;
    rt::Resolution on_error(const rt::Error& error) override;

private:
    void size_on_open();
    // The handler's view of the error when it is recorded.
    std::string method_in_form(const std::string& frame_name) const;
};

}  // namespace basedat
