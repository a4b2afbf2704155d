// Object: the base of every form, control, timer and custom object.
//
// Ownership: an object alone owns its widget (none for the non-visual kinds),
// held by a guarded pointer that reads null once the widget is gone. Releasing
// an object, or removing it from its container, releases its members with it
// and detaches and deletes its widget (the members' widgets go with it). A
// container's destruction clears its members' parent pointers. A value that
// still holds a released object reads it as released; the object itself stays
// readable until the last value lets it go, and never shows on a widget again.
//
// An object's kind (kinds.h) names its base class and carries the rules that
// the walks over a form read; a class outside the kernel brings its own Kind.
//
// An object has a name, a parent and its members in creation order. Built-in
// properties are typed and declared by each kind in its property table
// (properties.h); run-time properties live in the bag of rt::Object.
// Assignments by code go through set_property, which runs the property's
// assign hook when the class gave it one (never from inside that hook); reads
// go through get_property and the access hook. Events are the
// public methods (click(), valid(), ...): each runs the protected on_ method in
// a method scope of the run time, and can be called as a method by code too.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/call_stack.h"
#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/ui/kinds.h"
#include "platform/ui/properties.h"

class QEvent;
class QObject;

namespace ui {

class Form;
struct KeyPress;

// The names of the properties every object has, and of the ones many kinds
// share; a kind declares the names it alone brings in its own header.
namespace Prop {
inline constexpr PropName Name{"Name"};
inline constexpr PropName Left{"Left"};
inline constexpr PropName Top{"Top"};
inline constexpr PropName Width{"Width"};
inline constexpr PropName Height{"Height"};
inline constexpr PropName Enabled{"Enabled"};
inline constexpr PropName Visible{"Visible"};
inline constexpr PropName TabIndex{"TabIndex"};
inline constexpr PropName FontName{"FontName"};
inline constexpr PropName FontSize{"FontSize"};
inline constexpr PropName FontBold{"FontBold"};
inline constexpr PropName FontItalic{"FontItalic"};
inline constexpr PropName BackColor{"BackColor"};
inline constexpr PropName ForeColor{"ForeColor"};
inline constexpr PropName ToolTipText{"ToolTipText"};
inline constexpr PropName TabStop{"TabStop"};
inline constexpr PropName Caption{"Caption"};
inline constexpr PropName Value{"Value"};
inline constexpr PropName ReadOnly{"ReadOnly"};
inline constexpr PropName ControlSource{"ControlSource"};
inline constexpr PropName Alignment{"Alignment"};
inline constexpr PropName AutoSize{"AutoSize"};
inline constexpr PropName WordWrap{"WordWrap"};
inline constexpr PropName Picture{"Picture"};
inline constexpr PropName Margin{"Margin"};
inline constexpr PropName ColumnCount{"ColumnCount"};
inline constexpr PropName BorderStyle{"BorderStyle"};
inline constexpr PropName Style{"Style"};
inline constexpr PropName MousePointer{"MousePointer"};
inline constexpr PropName DragIcon{"DragIcon"};
}  // namespace Prop

class Object : public rt::Object, public rt::ErrorTarget {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    BaseKind base_kind() const { return kind_->id; }
    const KindTraits& traits() const { return kind_->traits; }
    // Most derived first, ending with the base-class name.
    std::vector<std::string> class_chain() const override;

    // Tree.
    Object* parent() const { return parent_; }
    Form* form() const;  // the form holding this object (itself for a form)
    const std::vector<std::shared_ptr<Object>>& objects() const { return members_; }
    std::vector<Object*> controls() const;  // visual members, in creation order
    // The members a walk over the form goes into, by the kind's Members rule.
    std::vector<Object*> walked_members() const;
    Object* member(std::string_view name) const;  // case-blind; nullptr when missing
    // Member by a dotted path ("Container1.Text1").
    Object* find(std::string_view path) const;
    // Creates a member; once this object is initialised, the member's Init runs
    // at once, and a member whose Init refuses is dropped (nullptr).
    template <class T, class... Args>
    T* add_object(std::string name, Args&&... args) {
        return static_cast<T*>(
            add_made(std::move(name), std::make_shared<T>(std::forward<Args>(args)...)));
    }
    bool remove_object(std::string_view name);
    // Dotted name from the form down ("Jform1.Container1.Text1").
    std::string qualified_name() const;

    // Properties: built-ins of the kind, then the bag.
    bool has_property(std::string_view name) const override;
    rt::Value get_property(std::string_view name) const override;
    bool set_property(std::string_view name, rt::Value v) override;
    bool has_method_code(std::string_view method) const override;
    // Adds a run-time property (false when the name is taken). A built-in of
    // that name stays the one in force; given a value of its own kind, it takes
    // that value as a creation value (no hook runs).
    bool add_property(std::string_view name) override {
        return add_property(name, rt::Value(false), false);
    }
    bool add_property(std::string_view name, rt::Value initial) override {
        return add_property(name, std::move(initial), true);
    }

    // The kind's table of built-ins (names in table order).
    const Descriptor& property_table() const { return *table_; }

    rt::Value get(PropName p) const;
    void set(PropName p, rt::Value v);
    bool has(PropName p) const;

    // Typed access to the common built-ins; geometry in pixels as doubles,
    // rounded at the widget.
    double left() const { return number(Prop::Left); }
    double top() const { return number(Prop::Top); }
    double width() const { return number(Prop::Width); }
    double height() const { return number(Prop::Height); }
    void set_left(double v) { set(Prop::Left, rt::Value(v)); }
    void set_top(double v) { set(Prop::Top, rt::Value(v)); }
    void set_width(double v) { set(Prop::Width, rt::Value(v)); }
    void set_height(double v) { set(Prop::Height, rt::Value(v)); }
    void move(double left, double top, double width, double height);
    std::string caption() const { return text(Prop::Caption); }
    void set_caption(std::string_view c) { set(Prop::Caption, rt::Value(c)); }
    rt::Value value() const { return get(Prop::Value); }
    void set_value(rt::Value v) { set(Prop::Value, std::move(v)); }
    bool enabled() const { return logical(Prop::Enabled); }
    void set_enabled(bool on) { set(Prop::Enabled, rt::Value(on)); }
    bool visible() const { return logical(Prop::Visible); }
    void set_visible(bool on) { set(Prop::Visible, rt::Value(on)); }
    int tab_index() const { return int(number(Prop::TabIndex)); }
    bool tab_stop() const { return logical(Prop::TabStop); }
    double number(PropName p) const;
    std::string text(PropName p) const;
    bool logical(PropName p) const;

    // Events, callable as methods.
    bool init();
    void destroy();
    void click();
    void dbl_click();
    void right_click();
    void interactive_change();
    void programmatic_change();
    bool when();
    rt::Value valid();
    void got_focus();
    void lost_focus();
    void key_press(int code, int shift);
    // Mouse buttons 1 left, 2 right, 4 middle (held ones for a move); x and y
    // in pixels from the form's top left corner.
    void mouse_down(int button, int shift, double x, double y);
    void mouse_up(int button, int shift, double x, double y);
    void mouse_move(int button, int shift, double x, double y);
    // The mouse came over the object's widget, or left it.
    void mouse_enter();
    void mouse_leave();
    void resize();
    void moved();
    void timer();
    // The page holding the object came to the front (true) or left it (false).
    void ui_enable(bool enable);
    // A drag begun by code: 1 begins it, 2 drops it, 0 cancels it (drag.h).
    void drag(int action);
    // The end of a drag over this object: the dragged object and the drop
    // point in pixels from the form's top left corner.
    void drag_drop(Object& source, double x, double y);
    // The Error event as a method: a member relays its error here with its
    // qualified method name ("Text1.Valid").
    rt::Resolution error(int number, const std::string& method, int line);
    bool has_error_code() const override { return has_method_code("Error"); }
    // Re-reads bound values from their sources, this object and its members.
    void refresh();
    // Sets the focus here, through the form's focus rules.
    bool set_focus();
    // Whether this kind takes the keyboard focus (has a focus operation).
    virtual bool focusable() const { return false; }

    // Releases the object; deferred while its code or a member's runs.
    void release() override;

    // The first container upward whose Error has code, or nullptr.
    Object* find_error_handler() const;

    // The widget that shows this object; nullptr for non-visual kinds.
    QWidget* widget() const { return widget_.data(); }
    // Whether this object's code, or a member's, is running now.
    bool busy() const;

    // Within on_key_press, on_dbl_click or a grid header's on_click: keep the
    // key, the double click or the click from the control.
    void no_default() { no_default_ = true; }
    // Runs one of this object's events; false when its code called no_default().
    bool runs_default(const std::function<void()>& event);

protected:
    Object(BaseKind kind, QWidget* widget) : Object(kind_of(kind), widget) {}
    // A kind outside the list; it must outlive the object.
    Object(const Kind& kind, QWidget* widget);

    // The rows every object has; the ones every object with a widget has.
    static const Descriptor& properties();
    static const Descriptor& visual_properties();
    // Takes a kind's table (one that extends the object's table so far) from
    // its constructor: the rows it sets get their defaults and are shown.
    void take_properties(const Descriptor& table);
    // Gives a built-in a creation value (no hook runs) and shows it.
    void declare(PropName p, rt::Value initial);
    // Stores without hooks and shows the value; the kind's own writes go here.
    void store(PropName p, rt::Value v);
    // Shows a value the way a base kind's table does (for a row that adds to it).
    void show_as(const Descriptor& base, PropName p, const rt::Value& v);
    // Adds a member made elsewhere (by a class's maker), as add_object does.
    Object* add_made(std::string name, std::shared_ptr<Object> obj);
    // Where members' widgets go.
    virtual QWidget* member_area() const { return widget_; }
    // A member was added (for kinds that keep collections of members).
    virtual void member_added(Object&) {}
    // Owner of this object's Qt connections; gone with the object.
    QObject* qt_context() const;
    // The widget's events: mouse, keys, focus; true eats the event.
    virtual bool qt_event(QEvent* event);

    // Assign and access hooks, by property name (built-in or added).
    void on_assign(std::string_view property, std::function<void(const rt::Value&)> hook);
    void on_access(std::string_view property, std::function<rt::Value()> hook);
    // Declares which methods this class gives code (for has_method_code).
    void declare_code(std::initializer_list<std::string_view> methods);
    // Adds a class name in front of the class chain (each constructor level).
    void add_class(std::string_view name);

    // Event code; defaults do nothing (Init and When accept, Valid passes).
    virtual bool on_init() { return true; }
    virtual void on_destroy() {}
    virtual void on_click() {}
    virtual void on_dbl_click() {}
    virtual void on_right_click() {}
    virtual void on_interactive_change() {}
    virtual void on_programmatic_change() {}
    virtual bool on_when() { return true; }
    virtual rt::Value on_valid() { return rt::Value(true); }
    // Whether the value lies in the kind's range, checked before Valid when
    // the focus leaves; kinds without a range accept every value.
    virtual bool value_in_range() { return true; }
    virtual void on_got_focus() {}
    virtual void on_lost_focus() {}
    virtual void on_key_press(int, int) {}
    virtual void on_mouse_down(int, int, double, double) {}
    virtual void on_mouse_up(int, int, double, double) {}
    virtual void on_mouse_move(int, int, double, double) {}
    virtual void on_mouse_enter() {}
    virtual void on_mouse_leave() {}
    virtual void on_resize() {}
    virtual void on_moved() {}
    virtual void on_refresh() {}
    virtual void on_timer() {}
    virtual void on_ui_enable(bool) {}
    virtual void on_drag(int action);
    virtual void on_drag_drop(Object&, double, double) {}
    // The Error event; the run time calls it for an error raised while this
    // object's method runs, when the class declared code for "Error".
    rt::Resolution on_error(const rt::Error&) override { return rt::Resolution::Continue; }

    // Runs body as the named method of this object, in a method scope whose
    // file is the caller's.
    void run_method(std::string_view method, const std::function<void()>& body,
                    std::source_location where = std::source_location::current());
    // A value the user changed on the widget: stored without hooks, then
    // InteractiveChange.
    void user_changed(PropName p, rt::Value v);
    // Runs the object's release now; part of release() and of its deferral.
    virtual void finish_release();
    void pull_binding();

private:
    friend class Form;
    friend class FormSet;
    friend class MainWindow;

    Object* adopt(std::shared_ptr<Object> obj);
    Object* form_object() const;
    // The form's side of this object's keys, focus and release (focus.cpp).
    bool navigate_form(const KeyPress& key);
    void focus_arrived_at_form();
    void forget_at_form();
    bool add_property(std::string_view name, rt::Value initial, bool given);
    bool init_tree();
    void destroy_tree();
    void mark_released_tree();
    void delete_widget();
    void settle_pending_release();
    rt::Value* slot(PropName p);
    const rt::Value* slot(PropName p) const;
    void show(size_t row);
    struct Hooks;

    const Kind* kind_;
    QPointer<QWidget> widget_;
    bool visual_;  // made with a widget; once it is gone, nothing is shown
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> members_;
    const Descriptor* table_ = nullptr;
    std::vector<rt::Value> values_;  // per row of table_
    std::vector<std::string> classes_;
    std::vector<std::string> coded_;
    std::unique_ptr<Hooks> hooks_;
    int running_ = 0;
    bool initialised_ = false;
    bool release_pending_ = false;
    bool released_done_ = false;
    bool no_default_ = false;
};

}  // namespace ui
