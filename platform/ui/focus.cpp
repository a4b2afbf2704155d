// Focus order and movement of a form: TabIndex order across containers and
// pages; Valid and LostFocus of the control left, When and GotFocus of the
// next. And an object's side of it: its When and Valid counted on the form,
// the keys and focus it passes on, and its release. An option group is
// entered and left as one control: its When runs when the focus comes to one
// of its buttons from outside, its Valid when the focus leaves its buttons,
// and Tab leaves it.
#include <QWidget>
#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/runtime/flag_scope.h"
#include "platform/ui/binding.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace ui {

namespace {

// The control that the focus rules see: a button's option group, else itself.
Object* focus_owner(Object* o) {
    Object* group = o ? o->parent() : nullptr;
    return group && group->base_kind() == BaseKind::OptionGroup ? group : o;
}

// The form's cancel button that Esc presses: shown and enabled, with Cancel set.
Object* cancel_button(const Object& container) {
    for (const auto& m : container.objects()) {
        if (!m->visible() || !m->enabled()) continue;
        if (m->base_kind() == BaseKind::CommandButton && m->logical(Prop::Cancel)) return m.get();
        if (Object* inner = cancel_button(*m)) return inner;
    }
    return nullptr;
}

// The When of a group entered from outside, then the target's own.
bool agrees(Object* target, Object* from) {
    Object* entered = focus_owner(target);
    if (entered != target && entered != focus_owner(from) && !entered->when()) return false;
    return target->when();
}

void collect(const Object& container, const QWidget* form_widget, std::vector<Object*>& out) {
    std::vector<Object*> members;
    for (auto& m : container.objects()) members.push_back(m.get());
    std::stable_sort(members.begin(), members.end(),
                     [](Object* a, Object* b) { return a->tab_index() < b->tab_index(); });
    for (Object* m : members) {
        QWidget* w = m->widget();
        if (!w || !w->isVisibleTo(form_widget) ||
            !w->isEnabledTo(const_cast<QWidget*>(form_widget)) || !m->enabled())
            continue;
        out.push_back(m);
        collect(*m, form_widget, out);
    }
}

// Valid refuses with .F. or 0; anything else leaves.
bool accepts(const rt::Value& v) {
    if (v.is_null()) return true;
    if (v.kind() == rt::Kind::Logical) return v.as_logical();
    if (v.is_numeric()) return v.as_number() != 0;
    return true;
}

// Counts a When or Valid as running on its form for its lifetime.
class Validating {
public:
    explicit Validating(int* count) : count_(count) {
        if (count_) ++*count_;
    }
    ~Validating() {
        if (count_) --*count_;
    }
    Validating(const Validating&) = delete;
    Validating& operator=(const Validating&) = delete;

private:
    int* count_;
};

}  // namespace

Form* Object::form() const {
    return static_cast<Form*>(form_object());
}

bool Object::when() {
    Form* f = form();
    Validating running(f ? &f->validating_ : nullptr);
    bool ok = true;
    run_method("When", [&] { ok = on_when(); });
    return ok;
}

rt::Value Object::valid() {
    Form* f = form();
    Validating running(f ? &f->validating_ : nullptr);
    rt::Value r(true);
    run_method("Valid", [&] { r = on_valid(); });
    return r;
}

bool Object::set_focus() {
    Form* f = form();
    return f && f->move_focus(this, FocusCause::Code);
}

bool Object::navigate_form(const KeyPress& key) {
    Form* f = form();
    return f && f->navigate_key(this, key);
}

void Object::focus_arrived_at_form() {
    if (Form* f = form()) f->focus_arrived(this);
}

void Object::forget_at_form() {
    if (Form* f = form(); f && f != this && f->active_control() == this) f->forget_control(this);
}

std::vector<Object*> Form::tab_order() const {
    std::vector<Object*> all, focusable;
    collect(*this, widget(), all);
    for (Object* o : all)
        if (o->focusable()) focusable.push_back(o);
    return focusable;
}

bool Form::leave_active(FocusCause cause, const Object* target) {
    Object* from = active_;
    if (!from) return true;
    Object* owner = focus_owner(from);
    bool skip = escape_ || (owner != from && target && target->parent() == owner);
    escape_ = false;
    if (!skip) {
        if (!owner->value_in_range() || !accepts(owner->valid())) return false;
        std::string source =
            owner->has(Prop::ControlSource) ? owner->text(Prop::ControlSource) : std::string();
        if (!source.empty()) write_source(*owner, source, owner->value());
    }
    (void)cause;
    from->lost_focus();
    return true;
}

bool Form::move_focus(Object* target, FocusCause cause) {
    if (validating_ > 0) {
        rt::raise(rt::Fault{kErrorCantSetFocus, "", ""});
        return false;
    }
    if (!target || target == active_) return target != nullptr;
    if (moving_ || !target->focusable() || cell_selection_refuses(*target)) return false;
    rt::FlagScope done(moving_);
    Object* from = active_;
    if (!leave_active(cause, target)) {
        if (from && from->widget()) from->widget()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!agrees(target, from)) {
        if (from && from->widget()) from->widget()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    active_ = target;
    if (target->widget()) target->widget()->setFocus(Qt::OtherFocusReason);
    target->got_focus();
    return true;
}

bool Form::focus_next(bool backward) {
    if (validating_ > 0 || moving_) return false;
    std::vector<Object*> order = tab_order();
    std::erase_if(order, [&](Object* o) { return o != active_ && !o->tab_stop(); });
    if (order.empty()) return false;
    rt::FlagScope done(moving_);
    auto refocus = [this] {
        if (active_ && active_->widget()) active_->widget()->setFocus(Qt::TabFocusReason);
    };
    if (!leave_active(FocusCause::Key)) {
        refocus();
        return false;
    }
    auto at = std::find(order.begin(), order.end(), active_);
    size_t start =
        at == order.end() ? (backward ? 0 : order.size() - 1) : size_t(at - order.begin());
    for (size_t step = 1; step <= order.size(); ++step) {
        Object* candidate = order[backward ? (start + order.size() - step) % order.size()
                                           : (start + step) % order.size()];
        if (candidate == active_) break;
        // Tab leaves a group; its buttons are chosen with the mouse or arrows.
        if (focus_owner(candidate) != candidate && focus_owner(candidate) == focus_owner(active_))
            continue;
        if (!agrees(candidate, active_)) continue;
        active_ = candidate;
        if (candidate->widget()) candidate->widget()->setFocus(Qt::TabFocusReason);
        candidate->got_focus();
        return true;
    }
    refocus();
    return false;
}

bool Form::focus_first() {
    for (Object* o : tab_order()) {
        if (!o->tab_stop()) continue;
        if (move_focus(o, FocusCause::Code)) return true;
    }
    return false;
}

bool Form::navigate_key(Object* from, KeyPress key) {
    if (key.code == 27) {
        if (Object* cancel = cancel_button(*this)) {
            cancel->click();
            return true;
        }
        escape_ = true;
        return false;
    }
    bool is_tab = key.code == 9 || key.code == 15;
    bool enter_moves = key.code == 13 && from->traits().enter_moves_focus;
    if (!is_tab && !enter_moves) return false;
    focus_next(key.code == 15);
    return true;
}

void Form::focus_arrived(Object* obj) {
    if (moving_ || obj == active_ || !obj->focusable()) return;
    if (!move_focus(obj, FocusCause::Mouse) && active_ && active_->widget())
        active_->widget()->setFocus(Qt::OtherFocusReason);
}

void Form::forget_control(Object* obj) {
    if (active_ == obj) active_ = nullptr;
}

}  // namespace ui
