// The main window: the application's one frame window, its Forms collection,
// the active form and the active control, the active output window, and its
// menu bar.
//
// It is a form itself (caption, icon, Visible, inner size as Width and Height,
// WindowState, properties and members added at run time). Every form made by
// create_form() is listed in Forms until it is released.
//
// The active output window is where output that goes to the active window
// lands (a browse or editor window opens over it): a form when it is
// activated, the main window again when code makes it so or the form goes.
//
// The menu bar is shown along the top of the window's area while it is under
// automatic handling and has pads; forms in the main window then count from
// below it.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/menu_bar.h"

class QMenuBar;
class QPoint;
class QRect;

namespace ui {

class MainWindow : public Form {
public:
    MainWindow();
    const std::vector<std::shared_ptr<Form>>& forms() const { return forms_; }
    Form* active_form() const { return active_form_; }
    Object* active_control() const;  // of the active form
    // Activating the active form again raises its Activate only when the
    // application had left it.
    void set_active_form(Form* form);
    // Another application became active: the active form's Deactivate, once
    // until a form of this application is active again.
    void leave_application();
    MenuBar& menu_bar() { return menu_bar_; }

    // The window's area below its menu bar, in screen pixels.
    QRect area() const;

    // Never null: the main window when no form holds it.
    Form& output_window() const;
    void set_output_window(Form& window);
    // The top left corner of the output window's area, in screen pixels.
    QPoint output_origin() const;

protected:
    bool qt_event(QEvent* event) override;

private:
    friend class Form;
    friend class FormSet;
    void add_form(std::shared_ptr<Form> form);
    void remove_form(Form* form);
    void show_menu_bar();
    void fill_pad_menu(size_t pad);

    std::vector<std::shared_ptr<Form>> forms_;
    Form* active_form_ = nullptr;
    bool left_ = false;       // the active form was left for another application
    Form* output_ = nullptr;  // nullptr: the main window
    MenuBar menu_bar_;
    QPointer<QMenuBar> shown_bar_;
};

// The application's main window, made on first use.
MainWindow& main_window();

// Lets a reference to a form go: the form is released when nothing but this
// reference and the main window's Forms holds it.
void let_go(std::shared_ptr<Form> form);

}  // namespace ui
