// The progress form: its layout, its global variable and its update.
#include "class/basedat/jfrmthermometer.h"

#include "class/basedat/progress_display.h"
#include "platform/runtime/variables.h"
#include "platform/ui/main_window.h"

namespace basedat {

namespace {

// Shows progress in a small modeless form that registers itself in a public variable, so that
// there is one current progress form. A new form removes its predecessor from the variable before
// entering itself. The variable's reference helps keep a form alive, so the code takes the value
// out first, then clears the variable, and only then lets the form go.
constexpr std::string_view kGlobal = "othermometer";
constexpr int kInTopLevelForm = 1;
constexpr int kModeless = 0;
constexpr int kRelativePlacement = 2;

// The progress form othermometer held, which the variable no longer holds:
// it closes unless other code still holds it.
void let_go(rt::Value held) {
    if (held.kind() != rt::Kind::Object) return;
    auto form = std::dynamic_pointer_cast<ui::Form>(held.as_object());
    // The value gives up its reference, so that this function holds the form only through the
    // pointer it hands on.
    held = rt::Value();
    ui::let_go(std::move(form));
}

// Removes othermometer; when a variable of that name is still visible (a
// private hid a public), that one goes too.
void remove_global() {
    rt::VariableStore& vars = rt::variables();
    // Taken before the release, which would otherwise drop the reference while the variable is
    // still being removed.
    rt::Value held = vars.get(kGlobal).value_or(rt::Value());
    vars.release(kGlobal);
    if (vars.exists(kGlobal)) {
        vars.set(kGlobal, rt::Value(rt::ObjectRef()));
        vars.release(kGlobal);
    }
    let_go(std::move(held));
}

}  // namespace

jfrmthermometer::jfrmthermometer(std::string_view ttitle) : ttitle_(ttitle) {
    add_class("jfrmthermometer");
    declare(ui::Prop::ShowWindow, rt::Value(kInTopLevelForm));
    declare(ui::Prop::Caption, rt::Value(""));
    declare(ui::Prop::TitleBar, rt::Value(0));
    declare(ui::Prop::WindowType, rt::Value(kModeless));
    declare(ui::Prop::WindowState, rt::Value(0));
    declare(ui::Prop::AlwaysOnTop, rt::Value(true));
    // With scaling off, on_init of the base leaves out both the sizing on open and the resizer.
    set_property("lresizeform", rt::Value(false));
    set_property("lresizefont", rt::Value(false));
    set_property("nresizetype", rt::Value(kRelativePlacement));
    declare(ui::Prop::Width, rt::Value(320.0));
    declare(ui::Prop::Height, rt::Value(64.0));
    const ProgressShapes shapes = add_progress_shapes(*this, 10, 30, 254, 22);
    Jshape1 = shapes.frame;
    Jshape2 = shapes.bar;
    Text = add_object<jlabel>("Text");
    Text->set_caption("Test");
    Text->move(10, 8, 300, 17);
    Jlabel1 = add_percent_label(*this, 270, 33);
}

bool jfrmthermometer::on_init() {
    // This has to come before the declaration below; run after it, it would remove this form's own
    // entry.
    remove_global();
    rt::variables().declare_public(kGlobal) = rt::Value(shared_from_this());
    if (!ttitle_.empty()) Text->set_caption(ttitle_);
    // The bar and the label stand at 0 per cent before the base Init runs.
    update(0);
    return jform::on_init();
}

void jfrmthermometer::update(double tperzent) {
    run_method("update", [&] { show_percent(*Jshape1, *Jshape2, *Jlabel1, tperzent); });
}

void jfrmthermometer::release() {
    rt::VariableStore& vars = rt::variables();
    if (vars.exists(kGlobal)) {
        rt::Value held = vars.get(kGlobal).value_or(rt::Value());
        vars.set(kGlobal, rt::Value(rt::ObjectRef()));
        // This form is left to the base release below; only a different value found in the
        // variable is let go here.
        if (held.kind() != rt::Kind::Object || held.as_object().get() != this)
            let_go(std::move(held));
    }
    jform::release();
}

void jfrmthermometer::on_destroy() {
    remove_global();
}

}  // namespace basedat
