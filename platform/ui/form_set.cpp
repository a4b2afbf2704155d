// The form set: its forms' creation, show, hide and release as one.
#include "platform/ui/form_set.h"

#include <algorithm>

#include "platform/ui/main_window.h"

namespace ui {

namespace {

const Kind kFormSetKind{
    BaseKind::Other, "formset", {.scaling = Scaling::None, .members = Members::All}};

}  // namespace

FormSet::FormSet() : Object(kFormSetKind, nullptr) {}

std::vector<Form*> FormSet::forms() const {
    std::vector<Form*> r;
    for (const auto& m : objects())
        if (auto* f = dynamic_cast<Form*>(m.get())) r.push_back(f);
    return r;
}

bool FormSet::load() {
    bool ok = true;
    run_method("Load", [&] { ok = on_load(); });
    return ok;
}

bool FormSet::create() {
    std::vector<std::shared_ptr<Form>> listed;
    bool ok = load();
    for (Form* f : forms()) {
        if (!ok) break;
        listed.push_back(std::static_pointer_cast<Form>(f->shared_from_this()));
        main_window().add_form(listed.back());
        ok = f->load();
    }
    ok = ok && init_tree();
    // A form whose Init refused has left the set; it leaves the Forms too.
    const std::vector<Form*> kept = forms();
    for (const auto& f : listed) {
        if (ok && std::find(kept.begin(), kept.end(), f.get()) != kept.end()) continue;
        main_window().remove_form(f.get());
        f->rt::Object::release();
    }
    if (!ok) rt::Object::release();
    return ok;
}

void FormSet::show() {
    for (Form* f : forms()) f->show(0);
}

void FormSet::hide() {
    for (Form* f : forms()) f->hide();
}

void FormSet::finish_release() {
    auto self = shared_from_this();
    // Copies: each form leaves the set as it goes.
    const std::vector<std::shared_ptr<Object>> members = objects();
    for (const auto& m : members)
        if (auto* f = dynamic_cast<Form*>(m.get())) f->release();
    Object::finish_release();
}

}  // namespace ui
