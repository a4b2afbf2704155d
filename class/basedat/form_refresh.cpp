// The form's refresh between its hooks, its coming to the front on focus,
// its data-changed flag and the dropping of object references.
#include <array>
#include <string_view>

#include "class/basedat/drawing_lock.h"
#include "class/basedat/jform.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/error.h"

namespace basedat {

namespace {

// References that outlive the cleanup: the platform's own and the form's
// data manager and data set.
bool kept(std::string_view name) {
    constexpr std::array<std::string_view, 5> names{"ACTIVECONTROL", "ACTIVEFORM", "PARENT", "ODM",
                                                    "ODS"};
    for (std::string_view k : names)
        if (rt::same_name(name, k)) return true;
    return false;
}

}  // namespace

void jform::RefreshForm() {
    lock_drawing(*this);
    BeforeRefresh();
    refresh();
    AfterRefresh();
    set(ui::Prop::LockScreen, rt::Value(false));
}

// On top for a moment: the form comes to the front and is drawn anew.
void jform::on_got_focus() {
    const rt::Value on_top = get(ui::Prop::AlwaysOnTop);
    set(ui::Prop::AlwaysOnTop, rt::Value(true));
    refresh();
    set(ui::Prop::AlwaysOnTop, on_top);
    ui::Form::on_got_focus();
}

void jform::lischanged_assign(const rt::Value& value) {
    set_property("lischanged", value);
}

void jform::ObjCleanUp(ui::Object* object) {
    if (!object) return;
    run_method("ObjCleanUp", [object] {
        for (const std::string& name : object->added_properties()) {
            if (kept(name)) continue;
            rt::Value v = object->get_property(name);
            if (v.kind() != rt::Kind::Object || v.is_null()) continue;
            auto e = rt::error_of([&] { object->set_property(name, rt::Value(rt::ObjectRef())); });
            if (e && e->number != rt::kErrObjectAssignment)
                rt::raise(e->fault.number ? e->fault : rt::Fault(e->number, e->message));
        }
    });
}

}  // namespace basedat
