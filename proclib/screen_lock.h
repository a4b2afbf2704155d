// The form of a control stops repainting for a scope and repaints after it.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/object.h"

namespace proclib {

class ScreenLock {
public:
    // The form that holds control (none: nothing is locked).
    explicit ScreenLock(ui::Object& control) : form_(control.form()) {
        if (form_) form_->set(ui::Prop::LockScreen, rt::Value(true));
    }
    ~ScreenLock() {
        if (form_) form_->set(ui::Prop::LockScreen, rt::Value(false));
    }
    ScreenLock(const ScreenLock&) = delete;
    ScreenLock& operator=(const ScreenLock&) = delete;

private:
    ui::Form* form_;
};

}  // namespace proclib
