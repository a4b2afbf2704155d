// The object tree, the property model with its hooks, and event methods.
#include "platform/ui/object.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/runtime/case_blind.h"
#include "platform/ui/binding.h"
#include "platform/ui/drag.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/live_objects.h"
#include "platform/ui/method_scope.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/user_input.h"

namespace ui {

// Implements the object tree, its table-driven properties and the path from Qt events to event
// code. A property write goes to its assign hook or else into values_, and the row's show function
// puts it on the widget. Qt events enter through a filter set in the constructor and become event
// methods, whose on_ code runs inside run_method(). That counts running code, so a release asked
// for meanwhile waits until the object and its members are idle. The maps are keyed by case-folded
// names; the sets hold names whose hook is running.
struct Object::Hooks {
    std::map<std::string, std::function<void(const rt::Value&)>> assign;
    std::map<std::string, std::function<rt::Value()>> access;
    std::set<std::string> assigning;
    mutable std::set<std::string> accessing;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
};

namespace {

int px(double d) {
    return int(std::lround(d));
}

void show_geometry(Object& o, const rt::Value&) {
    // The four geometry rows share this function because setGeometry takes the whole rectangle. A
    // negative size stays in the property but is shown as 0.
    if (QWidget* w = o.widget())
        w->setGeometry(px(o.left()), px(o.top()), std::max(0, px(o.width())),
                       std::max(0, px(o.height())));
}

void show_font(Object& o, const rt::Value&) {
    QWidget* w = o.widget();
    if (!w) return;
    QFont f = w->font();
    if (rt::Value v = o.get(Prop::FontName); v.is_text()) f.setFamily(qt_text(v.as_text()));
    if (rt::Value v = o.get(Prop::FontSize); v.is_numeric() && v.as_number() > 0)
        f.setPointSizeF(v.as_number());
    f.setBold(o.logical(Prop::FontBold));
    f.setItalic(o.logical(Prop::FontItalic));
    w->setFont(f);
}

void show_color(Object& o, const rt::Value& v, bool back) {
    QWidget* w = o.widget();
    if (!w || !v.is_numeric()) return;
    QPalette pal = w->palette();
    QColor c = qt_color(v.as_number());
    if (back) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, c);
        // Without this Qt leaves a plain child widget's background unpainted and the parent shows
        // through.
        w->setAutoFillBackground(true);
    } else {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, c);
    }
    w->setPalette(pal);
}

}  // namespace

const Descriptor& Object::properties() {
    static const Descriptor table(nullptr,
                                  {
                                      {Prop::Name},
                                      {Prop::Left, rt::Value(0.0), show_geometry},
                                      {Prop::Top, rt::Value(0.0), show_geometry},
                                      {Prop::Width, rt::Value(0.0), show_geometry},
                                      {Prop::Height, rt::Value(0.0), show_geometry},
                                      {Prop::Enabled, rt::Value(true),
                                       [](Object& o, const rt::Value&) {
                                           if (o.widget())
                                               o.widget()->setEnabled(o.logical(Prop::Enabled));
                                       }},
                                      {Prop::Visible, rt::Value(false),
                                       [](Object& o, const rt::Value&) {
                                           // A widget without a parent is a window of its own in
                                           // Qt, so showing it here would open it on the screen;
                                           // adopt() applies the value once there is a parent.
                                           if (o.widget() && o.widget()->parentWidget())
                                               o.widget()->setVisible(o.logical(Prop::Visible));
                                       }},
                                      {Prop::TabIndex, rt::Value(0)},
                                  });
    return table;
}

const Descriptor& Object::visual_properties() {
    // The font and colours start as the widget has them (see the constructor).
    static const Descriptor table(
        &properties(),
        {
            {Prop::Visible, rt::Value(true)},
            {Prop::FontName, std::nullopt, show_font},
            {Prop::FontSize, std::nullopt, show_font},
            {Prop::FontBold, std::nullopt, show_font},
            {Prop::FontItalic, std::nullopt, show_font},
            {Prop::BackColor, std::nullopt,
             [](Object& o, const rt::Value& v) { show_color(o, v, true); }},
            {Prop::ForeColor, std::nullopt,
             [](Object& o, const rt::Value& v) { show_color(o, v, false); }},
            {Prop::ToolTipText, rt::Value(""),
             [](Object& o, const rt::Value& v) {
                 if (o.widget())
                     o.widget()->setToolTip(v.is_text() ? qt_text(v.as_text()) : QString());
             }},
            {Prop::TabStop, rt::Value(true)},
            {Prop::MousePointer, rt::Value(kPointerDefault),
             [](Object& o, const rt::Value& v) { show_mouse_pointer(o.widget(), v); }},
            {Prop::DragIcon, rt::Value("")},
        });
    return table;
}

// Takes the widget over: delete_widget() later detaches and deletes it. The table has to be taken
// before any declare(), which finds its row through table_. Overrides in derived classes aren't
// reached yet, since virtual calls stay at this level during construction.
Object::Object(const Kind& kind, QWidget* widget)
    : kind_(&kind), widget_(widget), visual_(widget != nullptr), hooks_(std::make_unique<Hooks>()) {
    take_properties(properties());
    live_list::enter(this);
    if (!widget) return;
    take_properties(visual_properties());
    declare(Prop::Width, rt::Value(double(widget->width())));
    declare(Prop::Height, rt::Value(double(widget->height())));
    // The copy is needed: the first font declare below already writes a font to the widget, with
    // bold and italic not stored yet, and the later ones must still read the original values.
    QFont f = widget->font();
    declare(Prop::FontName, rt::Value(std_text(f.family())));
    // Qt reports -1 point for a font sized in pixels; such a widget starts at 9.
    declare(Prop::FontSize, rt::Value(f.pointSizeF() > 0 ? f.pointSizeF() : 9.0));
    declare(Prop::FontBold, rt::Value(f.bold()));
    declare(Prop::FontItalic, rt::Value(f.italic()));
    declare(Prop::BackColor, rt::Value(rgb_number(widget->palette().color(QPalette::Window))));
    declare(Prop::ForeColor, rt::Value(rgb_number(widget->palette().color(QPalette::WindowText))));
    // A widget let go of (deleted later) may still see events: they are no
    // longer this object's.
    auto* relay = new EventRelay([this](QEvent* e) { return widget_ && qt_event(e); });
    relay->setParent(hooks_->context.get());
    widget->installEventFilter(relay);
}

Object::~Object() {
    hooks_->context.reset();  // breaks every connection into this object
    live_list::leave(this);
    // Members held by a value elsewhere outlive this object, so their parent pointers are cleared
    // before the list lets go.
    for (auto& m : members_) m->parent_ = nullptr;
    members_.clear();
    delete_widget();
}

void Object::delete_widget() {
    if (!widget_) return;
    widget_->hide();
    widget_->setParent(nullptr);
    // Later: the widget may be inside one of its own handlers now.
    widget_->deleteLater();
    // From here widget() reads null, though the QWidget lives on until the event loop deletes it.
    widget_.clear();
}

QObject* Object::qt_context() const {
    return hooks_->context.get();
}

std::vector<std::string> Object::class_chain() const {
    std::vector<std::string> chain = classes_;
    chain.emplace_back(kind_->name);
    return chain;
}

// Base constructors run first, so inserting in front puts the most derived name first: adding A,
// then B gives B, A and then the kind's name.
void Object::add_class(std::string_view name) {
    classes_.insert(classes_.begin(), rt::fold_case(name));
}

void Object::declare_code(std::initializer_list<std::string_view> methods) {
    for (auto m : methods) coded_.push_back(rt::fold_case(m));
}

bool Object::has_method_code(std::string_view method) const {
    return std::any_of(coded_.begin(), coded_.end(),
                       [&](const std::string& m) { return rt::same_name(m, method); });
}

Object* Object::form_object() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->traits().window) return const_cast<Object*>(o);
    return nullptr;
}

std::vector<Object*> Object::controls() const {
    std::vector<Object*> r;
    for (auto& m : members_)
        if (m->widget_) r.push_back(m.get());
    return r;
}

std::vector<Object*> Object::walked_members() const {
    switch (traits().members) {
        case Members::Controls:
            return controls();
        case Members::All: {
            std::vector<Object*> r;
            for (auto& m : members_) r.push_back(m.get());
            return r;
        }
        case Members::None:
            break;
    }
    return {};
}

Object* Object::member(std::string_view name) const {
    for (auto& m : members_)
        if (rt::same_name(m->name(), name)) return m.get();
    return nullptr;
}

// Takes one name per round: for "Container1.Text1" it looks up Container1, leaves "Text1" as the
// path, looks that up and ends on the empty path. A missing step gives nullptr, and an empty path
// gives this object.
Object* Object::find(std::string_view path) const {
    const Object* o = this;
    while (o && !path.empty()) {
        size_t dot = path.find('.');
        o = o->member(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return const_cast<Object*>(o);
}

Object* Object::add_made(std::string name, std::shared_ptr<Object> obj) {
    obj->set_name(std::move(name));
    return adopt(std::move(obj));
}

Object* Object::adopt(std::shared_ptr<Object> obj) {
    obj->parent_ = this;
    if (obj->widget_ && member_area()) {
        obj->widget_->setParent(member_area());
        // Qt hides a widget when its parent changes, so the Visible property has to be applied
        // again.
        obj->widget_->setVisible(obj->visible());
    }
    // Listed before Init runs, so the new member's code can find its parent and siblings by name.
    members_.push_back(obj);
    member_added(*obj);
    // While this object isn't initialised, Init is left to this object's init_tree(). A member
    // that refuses here is dropped without Destroy.
    if (initialised_ && !obj->init_tree()) {
        std::erase(members_, obj);
        return nullptr;
    }
    return obj.get();
}

bool Object::remove_object(std::string_view name) {
    Object* m = member(name);
    if (!m) return false;
    // If the member's code is running the release waits, so true can come back while the member is
    // still listed.
    m->release();
    return true;
}

std::string Object::qualified_name() const {
    std::string q = name();
    for (const Object* o = this; !o->traits().window && o->parent_; o = o->parent_)
        q = o->parent_->name() + "." + q;
    return q;
}

// --- properties -----------------------------------------------------------

void Object::take_properties(const Descriptor& table) {
    // Null on the first call; it isn't read then, because known is 0 and the row test below fails
    // first.
    const Descriptor* before = table_;
    const size_t known = values_.size();
    table_ = &table;
    // An extending table keeps the earlier rows at their index, so values already stored stay with
    // their property.
    values_.resize(table.size());
    // The rows new to the object, and the ones whose default this table
    // (or one between) changed, take their default and show it.
    for (size_t i = 0; i < table.size(); ++i) {
        const Descriptor* from = table.default_from(i);
        // When visual_properties() follows properties(), Left keeps its value, as its default
        // comes from the same table; Visible is set again, from false to true; FontName has no
        // default and is left for declare().
        if (!from || (i < known && before->default_from(i) == from)) continue;
        values_[i] = *table.row(i).initial;
        show(i);
    }
}

void Object::show(size_t row) {
    if (!widget_ && visual_) return;  // its widget is gone
    if (const Shows& shows = table_->row(row).shows) shows(*this, values_[row]);
}

void Object::show_as(const Descriptor& base, PropName p, const rt::Value& v) {
    auto at = base.find(p);
    if (!at || (!widget_ && visual_)) return;
    if (const Shows& shows = base.row(*at).shows) shows(*this, v);
}

rt::Value* Object::slot(PropName p) {
    auto at = table_->find(p);
    return at && !(p == Prop::Name) ? &values_[*at] : nullptr;
}

const rt::Value* Object::slot(PropName p) const {
    return const_cast<Object*>(this)->slot(p);
}

bool Object::has(PropName p) const {
    return table_->find(p).has_value();
}

void Object::declare(PropName p, rt::Value initial) {
    store(p, std::move(initial));
}

// A property the kind lacks, or Name, is ignored silently. ProgrammaticChange doesn't run, unlike
// for a Value set through set_property().
void Object::store(PropName p, rt::Value v) {
    auto at = table_->find(p);
    if (!at || p == Prop::Name) return;
    values_[*at] = std::move(v);
    show(*at);
}

void Object::set(PropName p, rt::Value v) {
    set_property(p.name(), std::move(v));
}

rt::Value Object::get(PropName p) const {
    return get_property(p.name());
}

double Object::number(PropName p) const {
    rt::Value v = get(p);
    if (v.is_null()) return 0;
    if (v.is_numeric()) return v.as_number();
    if (v.kind() == rt::Kind::Logical) return v.as_logical() ? 1 : 0;
    return 0;
}

std::string Object::text(PropName p) const {
    rt::Value v = get(p);
    return v.is_text() ? v.as_text() : std::string();
}

bool Object::logical(PropName p) const {
    rt::Value v = get(p);
    if (v.kind() == rt::Kind::Logical && !v.is_null()) return v.as_logical();
    return v.is_numeric() && !v.is_null() && v.as_number() != 0;
}

bool Object::has_property(std::string_view name) const {
    return table_->find(name) || rt::Object::has_property(name);
}

// Looks in order at the access hook, the built-ins and the run-time bag. The running hook's name
// is in accessing, so when the hook reads its own property it gets the stored value instead of
// calling itself without end.
rt::Value Object::get_property(std::string_view name) const {
    std::string key = rt::fold_case(name);
    if (auto h = hooks_->access.find(key);
        h != hooks_->access.end() && !hooks_->accessing.count(key)) {
        hooks_->accessing.insert(key);
        rt::Value v;
        try {
            v = h->second();
        } catch (...) {
            hooks_->accessing.erase(key);
            throw;
        }
        hooks_->accessing.erase(key);
        return v;
    }
    if (auto at = table_->find(name)) {
        if (table_->row(*at).name == Prop::Name) return rt::Value(this->name());
        return values_[*at];
    }
    return rt::Object::get_property(name);
}

// For a built-in the answer is false even when the value is taken. Left given 12 becomes 12, while
// Left given the text "12" keeps its number, as the kinds differ.
bool Object::add_property(std::string_view name, rt::Value initial, bool given) {
    auto at = table_->find(name);
    if (!at || table_->row(*at).name == Prop::Name)
        return at ? false : rt::Object::add_property(name, std::move(initial));
    const rt::Value& now = values_[*at];
    bool same_kind = now.is_numeric() ? initial.is_numeric() : now.kind() == initial.kind();
    if (given && same_kind) {
        values_[*at] = std::move(initial);
        show(*at);
    }
    return false;
}

bool Object::set_property(std::string_view name, rt::Value v) {
    std::string key = rt::fold_case(name);
    // Refused before hooks are looked up, so a hook on a name that was never added doesn't run.
    if (!has_property(name)) return false;
    if (auto h = hooks_->assign.find(key);
        h != hooks_->assign.end() && !hooks_->assigning.count(key)) {
        // Lets the hook write its own property: a write of 5 runs the hook, and if that sets 6,
        // the name is found in assigning and 6 is stored and shown. The 5 isn't stored unless the
        // hook does it.
        hooks_->assigning.insert(key);
        try {
            h->second(v);
        } catch (...) {
            hooks_->assigning.erase(key);
            throw;
        }
        hooks_->assigning.erase(key);
        return true;
    }
    if (auto at = table_->find(name)) {
        const PropName p = table_->row(*at).name;
        if (p == Prop::Name) {
            set_name(v.is_text() ? v.as_text() : this->name());
            return true;
        }
        values_[*at] = std::move(v);
        show(*at);
        // Values given before Init are creation values and raise no event.
        if (p == Prop::Value && initialised_) programmatic_change();
        return true;
    }
    return rt::Object::set_property(name, std::move(v));
}

void Object::on_assign(std::string_view property, std::function<void(const rt::Value&)> hook) {
    hooks_->assign[rt::fold_case(property)] = std::move(hook);
}

void Object::on_access(std::string_view property, std::function<rt::Value()> hook) {
    hooks_->access[rt::fold_case(property)] = std::move(hook);
}

void Object::move(double l, double t, double w, double h) {
    set_left(l);
    set_top(t);
    set_width(w);
    set_height(h);
}

// --- events ---------------------------------------------------------------

void Object::run_method(std::string_view method, const std::function<void()>& body,
                        std::source_location where) {
    // Counts nested method runs of the object. The destructor lowers the count, so it also falls
    // when the body throws, and the last run to end carries out a release that was put off.
    struct Running {
        Object& o;
        explicit Running(Object& obj) : o(obj) { ++o.running_; }
        ~Running() {
            --o.running_;
            dispatch([this] { o.settle_pending_release(); });
        }
    } running(*this);
    run_in_method_scope(*this, method, body, where);
    // Handlers run after the object's own code while running_ is still raised, so a release they
    // ask for waits as well.
    run_bound_handlers(*this, method);
}

void Object::settle_pending_release() {
    // An object still in its constructor has no owner yet and nothing pending.
    std::vector<std::shared_ptr<Object>> chain;
    // Holds the object and its containers by shared pointer, as finishing a release can drop the
    // last other owner of one of them.
    for (Object* o = this; o; o = o->parent_)
        if (auto held = o->weak_from_this().lock())
            chain.push_back(std::static_pointer_cast<Object>(std::move(held)));
    for (auto& o : chain) {
        // Click code that releases its form marks the form as pending, since a member is busy;
        // when Click ends, the walk up from the control finds the form idle and finishes it. Inner
        // objects come first, and one release ends the walk because the tree has changed; its
        // Destroy run walks up again by itself.
        if (o->release_pending_ && !o->busy()) {
            o->release_pending_ = false;
            o->finish_release();
            return;
        }
    }
}

bool Object::init() {
    bool ok = true;
    run_method("Init", [&] { ok = on_init(); });
    return ok;
}

void Object::destroy() {
    run_method("Destroy", [&] { on_destroy(); });
}
void Object::click() {
    run_method("Click", [&] { on_click(); });
}
void Object::dbl_click() {
    run_method("DblClick", [&] { on_dbl_click(); });
}
void Object::right_click() {
    run_method("RightClick", [&] { on_right_click(); });
}
void Object::interactive_change() {
    run_method("InteractiveChange", [&] { on_interactive_change(); });
}
void Object::programmatic_change() {
    run_method("ProgrammaticChange", [&] { on_programmatic_change(); });
}
void Object::got_focus() {
    run_method("GotFocus", [&] { on_got_focus(); });
}
void Object::lost_focus() {
    run_method("LostFocus", [&] { on_lost_focus(); });
}
void Object::key_press(int code, int shift) {
    run_method("KeyPress", [&] { on_key_press(code, shift); });
}
void Object::mouse_down(int button, int shift, double x, double y) {
    run_method("MouseDown", [&] { on_mouse_down(button, shift, x, y); });
}
void Object::mouse_up(int button, int shift, double x, double y) {
    run_method("MouseUp", [&] { on_mouse_up(button, shift, x, y); });
}
void Object::mouse_move(int button, int shift, double x, double y) {
    run_method("MouseMove", [&] { on_mouse_move(button, shift, x, y); });
}
void Object::mouse_enter() {
    run_method("MouseEnter", [&] { on_mouse_enter(); });
}
void Object::mouse_leave() {
    run_method("MouseLeave", [&] { on_mouse_leave(); });
}
void Object::resize() {
    run_method("Resize", [&] { on_resize(); });
}
void Object::moved() {
    run_method("Moved", [&] { on_moved(); });
}
void Object::drag(int action) {
    run_method("Drag", [&] { on_drag(action); });
}
void Object::on_drag(int action) {
    drag_by_code(*this, DragAction(action));
}
void Object::drag_drop(Object& source, double x, double y) {
    run_method("DragDrop", [&] { on_drag_drop(source, x, y); });
}
void Object::timer() {
    run_method("Timer", [&] { on_timer(); });
}
void Object::ui_enable(bool enable) {
    run_method("UIEnable", [&] { on_ui_enable(enable); });
}

rt::Resolution Object::error(int number, const std::string& method, int line) {
    rt::Error e;
    e.number = number;
    e.message = rt::standard_message(number);
    e.method = method;
    e.line = line;
    rt::Resolution r = rt::Resolution::Continue;
    run_method("Error", [&] { r = on_error(e); });
    return r;
}

Object* Object::find_error_handler() const {
    for (Object* p = parent_; p; p = p->parent_)
        if (p->has_method_code("Error")) return p;
    return nullptr;
}

void Object::refresh() {
    pull_binding();
    run_method("Refresh", [&] { on_refresh(); });
    // A copy, because Refresh code may add or remove members during the walk.
    auto members = members_;
    for (auto& m : members) m->refresh();
}

void Object::pull_binding() {
    std::string source = has(Prop::ControlSource) ? text(Prop::ControlSource) : std::string();
    if (source.empty()) return;
    if (auto v = read_source(*this, source)) store(Prop::Value, *v);
}

void Object::user_changed(PropName p, rt::Value v) {
    store(p, std::move(v));
    interactive_change();
}

bool Object::runs_default(const std::function<void()>& event) {
    auto keep = weak_from_this().lock();  // the event's code may release this object
    no_default_ = false;
    event();
    return !no_default_;
}

bool Object::qt_event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel)
        note_user_input();
    switch (type) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            KeyPress key = translate_key(k->key(), int(k->modifiers()), std_text(k->text()));
            note_key(key, k->key(), int(k->modifiers()), std_text(k->text()));
            if (key.code == 0) return false;
            // True here keeps the key from both the control and the form's navigation.
            if (!runs_default([&] { key_press(key.code, key.shift); })) return true;
            return navigate_form(key);
        }
        case QEvent::FocusIn:
            focus_arrived_at_form();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            QPointF at = m->position();
            // Converts from the widget to the form: a click at 5, 6 in a control placed at 30, 40
            // is reported as 35, 46. Outside a form the widget's own coordinates stay.
            if (Object* f = form_object(); f && f != this && f->widget()->isAncestorOf(widget_))
                at = widget_->mapTo(f->widget(), at);
            int shift = shift_state(int(m->modifiers()));
            // The mask keeps left 1, right 2 and middle 4; Qt's back button, 8, arrives as 0. A
            // move passes the held buttons, so left and right together give 3.
            if (event->type() == QEvent::MouseButtonPress)
                mouse_down(int(m->button()) & 7, shift, at.x(), at.y());
            else if (event->type() == QEvent::MouseButtonRelease)
                mouse_up(int(m->button()) & 7, shift, at.x(), at.y());
            else
                mouse_move(int(m->buttons()) & 7, shift, at.x(), at.y());
            return false;
        }
        case QEvent::Enter:
            mouse_enter();
            return false;
        case QEvent::Leave:
            mouse_leave();
            return false;
        case QEvent::MouseButtonDblClick:
            return !runs_default([&] { dbl_click(); });
        case QEvent::ContextMenu:
            // The event is eaten afterwards, so the widget's own context menu doesn't open as
            // well.
            right_click();
            return true;
        default:
            return false;
    }
}

void Object::release() {
    // Also true while Destroy runs, so a release() called from there returns at once.
    if (released_done_) return;
    if (busy()) {
        release_pending_ = true;
        return;
    }
    finish_release();
}

// Looks down the tree, not up: a running container doesn't hold back the release of its member,
// but a running member holds back the container.
bool Object::busy() const {
    if (running_ > 0) return true;
    return std::any_of(members_.begin(), members_.end(), [](const auto& m) { return m->busy(); });
}

void Object::destroy_tree() {
    destroy();
    auto members = members_;
    for (auto& m : members) m->destroy_tree();
}

void Object::finish_release() {
    if (released_done_) return;
    // The object must be held by a shared pointer here. Removal from the parent's list may drop
    // the last one, so self keeps it alive to the end.
    auto self = shared_from_this();
    released_done_ = true;
    // Destroy runs while parent, members and widget are still in place, so its code can use them.
    destroy_tree();
    mark_released_tree();
    forget_at_form();
    if (parent_) {
        auto& siblings = parent_->members_;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [&](const auto& m) { return m.get() == this; }),
                       siblings.end());
        parent_ = nullptr;
    }
    delete_widget();
}

void Object::mark_released_tree() {
    released_done_ = true;
    // Calls the base version by name; the virtual release() would return at once because
    // released_done_ is set.
    rt::Object::release();
    for (auto& m : members_) m->mark_released_tree();
}

bool Object::init_tree() {
    auto members = members_;
    // Members are initialised before their container, so its Init finds them ready. One that
    // refuses is dropped and the rest go on; the copy keeps the loop valid meanwhile.
    for (auto& m : members)
        if (!m->init_tree()) std::erase(members_, m);
    // Set before init() so that members added by the Init code get their own Init at once; cleared
    // again on refusal.
    initialised_ = true;
    bool ok = init();
    if (!ok) initialised_ = false;
    return ok;
}

}  // namespace ui
