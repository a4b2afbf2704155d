// The form's switch between edit mode and locked, on the activation pass.
#include "class/basedat/activation.h"
#include "class/basedat/jform.h"
#include "class/basedat/object_values.h"

namespace basedat {

namespace {

constexpr int kDisable = 0;
constexpr int kEnableAndShow = 9;  // enable, and show what hides when disabled

}  // namespace

void jform::setallstatus(rt::Object* object, const rt::Value& tnenabled) {
    run_method("setallstatus", [&] { basedat::setallstatus(object, tnenabled); });
}

void jform::setcontrolenabled(rt::Object* object, const rt::Value& tnenabled) {
    run_method("setcontrolenabled", [&] { basedat::setcontrolenabled(object, tnenabled); });
}

void jform::set_activate(bool tldeaktivate) {
    run_method("set_activate", [&] {
        if (!flag_of(*this, "ledit") || tldeaktivate) {
            setallstatus(this, rt::Value(kDisable));
            return;
        }
        setallstatus(this, rt::Value(kEnableAndShow));
        refresh();
    });
}

}  // namespace basedat
