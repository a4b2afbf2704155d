// The main window: the application's one frame window, its Forms collection,
// the active form and the active control, and its menu bar.
//
// It is a form itself (caption, icon, Visible, inner size as Width and Height,
// WindowState, properties and members added at run time). Every form made by
// create_form() is listed in Forms until it is released.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/menu_bar.h"

namespace ui {

class MainWindow : public Form {
public:
    MainWindow();
    const std::vector<std::shared_ptr<Form>>& forms() const { return forms_; }
    Form* active_form() const { return active_form_; }
    Object* active_control() const;  // of the active form
    void set_active_form(Form* form);
    MenuBar& menu_bar() { return menu_bar_; }

private:
    friend class Form;
    void add_form(std::shared_ptr<Form> form);
    void remove_form(Form* form);

    std::vector<std::shared_ptr<Form>> forms_;
    Form* active_form_ = nullptr;
    MenuBar menu_bar_;
};

// The application's main window, made on first use.
MainWindow& main_window();

}  // namespace ui
