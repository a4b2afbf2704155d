// Form: a window of its own, with its life cycle, window settings and focus.
//
// A form class derives from Form, adds members in its constructor (or later)
// and overrides event methods. create_form() runs Load (false cancels), each
// member's Init before its container's, then the form's Init (false cancels).
// show() runs the Show method; a modal show returns when the form is released,
// with the Unload result. A release asked while code of the form runs waits
// until that code has unwound. Focus moves by TabIndex order across containers
// and pages: Valid of the control left (true or a non-zero number leaves),
// LostFocus, When of the next (false refuses it), GotFocus.
//
// ShowWindow 0 places the form in the main window: while the main window is
// shown, Left and Top count from its inner area and AutoCenter centres the form
// there. 2 makes it a top-level form, a window of its own on the desktop, as
// forms of a hidden main window are. 1 places it in a top-level form: the one
// active when the form is first shown (for an active form inside one, that
// one); there Left and Top count from its inner area, AutoCenter centres in it,
// the form stays above it, follows its moves and is released with it. With no
// top-level form active, 1 places the form in the main window as 0 does.
// A form without a caption and a control box has no title bar, as with
// TitleBar 0. Movable false keeps the user from moving the window; Closable false makes
// it ignore the window's close command (code still releases it). A form with
// ShowInTaskBar false is a tool window, which has no entry in the taskbar.
#pragma once

#include <memory>

#include "platform/ui/keyboard.h"
#include "platform/ui/object.h"

class QEventLoop;
class QPoint;

namespace ui {

namespace Prop {
inline constexpr PropName TitleBar{"TitleBar"};
inline constexpr PropName ControlBox{"ControlBox"};
inline constexpr PropName MaxButton{"MaxButton"};
inline constexpr PropName MinButton{"MinButton"};
inline constexpr PropName Closable{"Closable"};
inline constexpr PropName Movable{"Movable"};
inline constexpr PropName AlwaysOnTop{"AlwaysOnTop"};
inline constexpr PropName WindowState{"WindowState"};
inline constexpr PropName WindowType{"WindowType"};
inline constexpr PropName AutoCenter{"AutoCenter"};
inline constexpr PropName MinWidth{"MinWidth"};
inline constexpr PropName MinHeight{"MinHeight"};
inline constexpr PropName Icon{"Icon"};
inline constexpr PropName LockScreen{"LockScreen"};
inline constexpr PropName ShowWindow{"ShowWindow"};
inline constexpr PropName ShowInTaskBar{"ShowInTaskBar"};
}  // namespace Prop

enum class FocusCause { Code, Key, Mouse };

// The platform's error for a focus change while When or Valid runs.
constexpr int kErrorCantSetFocus = 2012;

class Form : public Object {
public:
    Form();
    ~Form() override;

    // style 1 modal, 0 modeless, -1 the WindowType property.
    rt::Value show(int style = -1);
    void hide();
    // As the close box does: QueryUnload may refuse; true when released.
    bool close();
    bool is_modal_running() const { return loop_ != nullptr; }
    // Draws the window at once; events waiting in the queue stay there.
    void repaint();

    Object* active_control() const { return active_; }
    // All focusable controls in tab order.
    std::vector<Object*> tab_order() const;
    bool move_focus(Object* target, FocusCause cause);
    bool focus_next(bool backward);
    bool focus_first();
    // Whether the form is shown inside the main window (ShowWindow 0 while the
    // main window is shown), rather than on the desktop.
    bool in_main_window() const;
    // The top-level form this ShowWindow 1 form is shown in; nullptr when it
    // is in the main window, on the desktop or not yet shown.
    Form* top_level_form() const;
    // Whether a When or Valid of this form's controls is running.
    bool validating() const { return validating_ > 0; }
    // How many drawing locks (LockScreen) are held.
    int lock_depth() const { return lock_depth_; }

    // Events.
    bool load();
    void activate();
    void deactivate();
    bool query_unload();
    rt::Value unload();

protected:
    // A window of another kind (a toolbar).
    explicit Form(BaseKind kind);
    virtual bool on_load() { return true; }
    // The Show method; Form::on_show shows the window (call it to show).
    virtual void on_show(int style);
    virtual void on_activate() {}
    virtual void on_deactivate() {}
    virtual bool on_query_unload() { return true; }
    virtual rt::Value on_unload() { return rt::Value(true); }

    static const Descriptor& properties();
    bool qt_event(QEvent* event) override;
    void finish_release() override;
    // The window's flags from its settings; a kind of window may add its own.
    virtual Qt::WindowFlags window_flags() const;
    void apply_window_flags();
    // Moves the window to Left and Top.
    void place();

private:
    friend class Object;
    template <class T, class... Args>
    friend std::shared_ptr<T> create_form(Args&&... args);
    bool create();
    void show_window(int style);
    void center();
    // Takes the place of a ShowWindow 1 form in the active top-level form.
    void enter_top_level();
    // The shown forms whose top-level form this is.
    std::vector<std::shared_ptr<Form>> contained_forms() const;
    void release_contained();
    // Where Left and Top count from, in screen pixels.
    QPoint placement_origin() const;
    bool navigate_key(Object* from, KeyPress key);
    void focus_arrived(Object* obj);
    void forget_control(Object* obj);
    bool leave_active(FocusCause cause, const Object* target = nullptr);

    Object* active_ = nullptr;
    std::weak_ptr<Form> top_level_;
    QEventLoop* loop_ = nullptr;
    rt::Value unload_result_;
    int validating_ = 0;
    int lock_depth_ = 0;
    bool moving_ = false;
    bool escape_ = false;
    bool shown_ = false;
};

// Makes a form of class T and runs its creation events; nullptr when Load or
// Init refused.
template <class T, class... Args>
std::shared_ptr<T> create_form(Args&&... args) {
    auto form = std::make_shared<T>(std::forward<Args>(args)...);
    if (!form->create()) return nullptr;
    return form;
}

}  // namespace ui
