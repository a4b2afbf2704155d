// FormSet: forms that are made, shown and released together.
//
// A form-set class derives from FormSet and adds its forms as members in its
// constructor (add_object<SomeForm>("Jform1")). create_form_set() runs the
// set's Load, then each form's Load, then the Inits from the inside out: each
// form's members and the form, last the set's own Init. A form whose Init
// refuses leaves the set and the Forms; any other refusal drops the set with
// its forms. The forms are in the main window's Forms like any other
// and each can be released alone; show() shows every form of the set,
// modeless, in member order, hide() hides them, and releasing the set
// releases its forms first. The set has no window of its own.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/form.h"

namespace ui {

class FormSet : public Object {
public:
    FormSet();

    void show();
    void hide();
    // Its forms, in member order.
    std::vector<Form*> forms() const;

    bool load();

protected:
    virtual bool on_load() { return true; }
    void finish_release() override;

private:
    template <class T, class... Args>
    friend std::shared_ptr<T> create_form_set(Args&&... args);
    bool create();
};

// Makes a form set of class T and runs its creation events; nullptr when a
// Load or an Init refused.
template <class T, class... Args>
std::shared_ptr<T> create_form_set(Args&&... args) {
    auto set = std::make_shared<T>(std::forward<Args>(args)...);
    if (!set->create()) return nullptr;
    return set;
}

}  // namespace ui
