// The resizer object and its form-level work: recording the form's design
// values and placement factors, the minimum size, the entry point, the form
// steps around a walk and the pass over the main window's forms.
#include "class/basedat/resizer.h"

#include <algorithm>
#include <cmath>

#include "class/basedat/drawing_lock.h"
#include "class/basedat/object_values.h"
#include "class/basedat/placement.h"
#include "platform/ui/main_window.h"
#include "platform/ui/toolbar.h"

namespace basedat {

namespace {

constexpr double kMinShare = 0.8;  // minimum size of a form: 80 % of its designed size
constexpr double kScreenMinWidth = 800;
constexpr double kScreenMinHeight = 600;
constexpr const char* kDefaultMenuPads =
    "75=Size \\<75%;85=Size \\<85%;95=Size \\<95%;100=\\<Orginal size;115=Size 1\\<15%;"
    "125=Size 1\\<25%;140=Size 1\\<40%;160=Size 1\\<60%;180=Size 18\\<0%";

bool is_main_window(const ui::Object& form) {
    return dynamic_cast<const ui::MainWindow*>(&form) != nullptr;
}

// Runs on every way out of a scope, a cancel's unwinding included.
template <class F>
class AtExit {
public:
    explicit AtExit(F f) : f_(std::move(f)) {}
    ~AtExit() { f_(); }
    // A copy would run the action a second time when it is destroyed, so copying is ruled out.
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    F f_;
};

}  // namespace

int resize_kind(const ui::Object& object) {
    return int(number_of(object, "nresizeart").value_or(kDefaultResizeKind));
}

// The constructor sets just the defaults of the resizer's properties and adds the grip. No form is
// touched before on_init, and the recording of the contents waits until doinit.
jresizer::jresizer()
    : control(ControlTraits{.library_box = true,
                            .nactivate = std::nullopt,
                            .nresizeart = std::nullopt,
                            .cshortcutmenuname = std::nullopt,
                            .ohook = false}) {
    add_class("jresizer");
    add_property("lautosaveformsize", rt::Value(true));
    add_property("lresizegridcontents", rt::Value(true));
    add_property("nzorder", rt::Value(0));
    add_property("nmanfontdiff", rt::Value(0));
    add_property("lisgrid", rt::Value(false));
    add_property("oactiveform", rt::Value(rt::ObjectRef()));
    add_property("_linitdone", rt::Value(false));
    add_property("_lformsizesaved", rt::Value(false));
    add_property("cmenupads", rt::Value(kDefaultMenuPads));
    store(ui::Prop::TabStop, rt::Value(false));
    add_grip();
}

// Without a form the resizer returns itself. Callers therefore compare the result's address with
// this before they treat it as a form; saveformsize, doinit and frmresize all do so.
ui::Object& jresizer::holder() const {
    ui::Form* f = form();
    return f ? static_cast<ui::Object&>(*f) : const_cast<jresizer&>(*this);
}

double jresizer::manual_font_diff() const {
    return number_of(*this, "nmanfontdiff").value_or(0);
}

bool jresizer::on_init() {
    ui::Form* f = form();
    if (!f) return true;
    show_grip(flag_of(*f, "lresizeform"));
    // The form's nborderstyle goes into BorderStyle before the test below, so it decides whether
    // the form counts as sizable. On a form with any border other than 3 the resizer hides itself
    // and records nothing here.
    if (auto border = number_of(*f, "nborderstyle"))
        f->set(ui::Prop::BorderStyle, rt::Value(int(*border)));
    if (int(f->number(ui::Prop::BorderStyle)) == 3) {
        position();
        if (logical_of(*this, "lautosaveformsize").value_or(true)) saveformsize();
        setcolor();
    } else {
        set_visible(false);
        show_grip(false);
    }
    return true;
}

void jresizer::saveformsize() {
    // The flag is set before the early return. It thus also marks a resizer without a form, or one
    // whose form is already recorded, as done, and doinit does not call again.
    put(*this, "_lformsizesaved", rt::Value(true));
    ui::Object& f = holder();
    // The presence of _nOriginalWidth marks a recorded form. A second call, even from another
    // resizer, must leave the values alone, because by then the form may no longer have its
    // designed size.
    if (&f == this || number_of(f, "_nOriginalWidth")) return;
    double w = f.width(), h = f.height();
    put(f, "_nOriginalWidth", rt::Value(w));
    put(f, "_nLastWidth", rt::Value(w));
    put(f, "_nOriginalHeight", rt::Value(h));
    put(f, "_nLastHeight", rt::Value(h));
    if (auto ref_w = number_of(f, "nentwfrmw")) {
        // The reference is never smaller than the form itself: a stored nentwfrmw of 1000 on a
        // form 1200 wide becomes 1200, while 1400 stays 1400. The result is written back to the
        // form.
        Size reference{std::max(*ref_w, w), std::max(number_of(f, "nentwfrmh").value_or(0), h)};
        put(f, "nentwfrmw", rt::Value(reference.width));
        put(f, "nentwfrmh", rt::Value(reference.height));
        bool title = f.number(ui::Prop::TitleBar) != 0;
        Size rel =
            placement_factors(usable_size(form_area(static_cast<ui::Form&>(f)), title), reference);
        put(f, "_nRelWidth", rt::Value(rel.width));
        put(f, "_nRelHeight", rt::Value(rel.height));
    } else {
        // Without a stored reference the form's own size becomes the reference, which makes both
        // placement factors 1.
        put(f, "nentwfrmw", rt::Value(w));
        put(f, "nentwfrmh", rt::Value(h));
        put(f, "_nRelWidth", rt::Value(1.0));
        put(f, "_nRelHeight", rt::Value(1.0));
    }
    put(f, "_nOriginalLeft", rt::Value(f.left()));
    put(f, "_nOriginalTop", rt::Value(f.top()));
    put(f, "_nOriginalFontsize", rt::Value(f.number(ui::Prop::FontSize)));
    bool screen = is_main_window(f);
    // Only a minimum of -1 is replaced; a value set by the form's design stays. A form designed
    // 333 high gets floor(266.4) = 266, the main window a fixed 600.
    if (f.number(ui::Prop::MinHeight) == -1)
        f.set(ui::Prop::MinHeight,
              rt::Value(screen ? kScreenMinHeight : std::floor(kMinShare * h)));
    if (f.number(ui::Prop::MinWidth) == -1)
        f.set(ui::Prop::MinWidth, rt::Value(screen ? kScreenMinWidth : std::floor(kMinShare * w)));
}

void jresizer::doinit() {
    if (logical_of(*this, "_linitdone").value_or(false)) return;
    // Set before the work, so that a call arriving while the contents are being recorded returns
    // at once instead of recording them twice.
    put(*this, "_linitdone", rt::Value(true));
    if (!logical_of(*this, "_lformsizesaved").value_or(false)) saveformsize();
    ui::Object& f = holder();
    if (&f != this) savecontainer(f);
}

void jresizer::Resize(ui::Object* container) {
    if (!container) return;
    lock_drawing(*container);
    // Off whatever it was before, so the container draws again.
    AtExit unlock([&] { unlock_drawing(*container); });
    ui::Form* active = ui::main_window().active_form();
    // The active form is published in oactiveform for the length of the walk only, and is
    // activated again afterwards unless it was released meanwhile.
    if (active) put(*this, "oactiveform", rt::Value(active->shared_from_this()));
    resizecontainer(*container);
    if (active) {
        put(*this, "oactiveform", rt::Value(rt::ObjectRef()));
        if (!active->released()) active->activate();
    }
    show_grip(holder().number(ui::Prop::WindowState) != 2);
}

void jresizer::frmresize(ui::Object* container) {
    if (container) {
        resizedelayed(*container);
    } else if (ui::Object& f = holder(); &f != this) {
        resizecontainer(f);
    }
}

void jresizer::safeprimformsize(ui::Form& form) {
    put(form, "_nOrigPrimWidth", rt::Value(form.width()));
    put(form, "_nOrigPrimHeight", rt::Value(form.height()));
}

// Of kind only bit 64 is looked at here; the ratios and the addend are handed on unchanged to
// scale_contents. doinit comes first because the minimum size and the last size read below are
// recorded there.
void jresizer::form_steps(ui::Form& form, int kind, double w, double h, double addend) {
    doinit();
    // The minimum is enforced before the last-size test, so the test and the scaling both see the
    // corrected size. A form dragged below its minimum after it already stood there ends as
    // unchanged.
    if (form.height() < form.number(ui::Prop::MinHeight))
        form.set_height(form.number(ui::Prop::MinHeight));
    if (form.width() < form.number(ui::Prop::MinWidth))
        form.set_width(form.number(ui::Prop::MinWidth));
    // A form recorded by no resizer has no last size; it is scaled all the same.
    auto last_h = number_of(form, "_nLastHeight");
    // An unchanged size ends the call before the drawing lock, the grip's move and the forms pass.
    // A missing _nLastWidth compares as unequal, so such a form goes on to be scaled.
    if (last_h && number_of(form, "_nLastWidth") == form.width() && *last_h == form.height())
        return;
    // This step unlocks only when lock_drawing returned true, whereas Resize unlocks its container
    // in any case.
    bool locked = lock_drawing(form);
    AtExit unlock([&] {
        if (locked) form.set(ui::Prop::LockScreen, rt::Value(false));
    });
    position();
    if (&form == &ui::main_window()) forms_pass(form);
    // Bit 64 skips the contents only; the grip, the forms pass and the last size are still
    // handled.
    if (!(kind & 64)) scale_contents(form, w, h, addend, std::nullopt);
    // These come last on purpose: if scaling is broken off, the old values remain and the next
    // call with the same size is not turned away by the test above.
    put(form, "_nLastWidth", rt::Value(form.width()));
    put(form, "_nLastHeight", rt::Value(form.height()));
}

void jresizer::forms_pass(ui::Form& screen) {
    auto ow = number_of(screen, "_nOriginalWidth");
    auto oh = number_of(screen, "_nOriginalHeight");
    // Without a recorded size, or with a zero in it, there is no ratio to form, and the division
    // below must not be reached.
    if (!ow || !oh || *ow == 0 || *oh == 0) return;
    double cw = screen.width() / *ow, ch = screen.height() / *oh;
    // This is a local list of shared pointers: reordering it does not touch the main window's own
    // list, and each form object stays alive during the loop even if it is released on the way.
    auto forms = ui::main_window().forms();
    // The forms first, then the toolbars.
    std::stable_partition(forms.begin(), forms.end(), [](const std::shared_ptr<ui::Form>& f) {
        return dynamic_cast<const ui::Toolbar*>(f.get()) == nullptr;
    });
    for (auto& f : forms) {
        if (f->released() || f.get() == &screen) continue;
        if (f->number(ui::Prop::WindowState) == 2) {
            f->set(ui::Prop::WindowState, rt::Value(2));
            continue;
        }
        if (!logical_of(*f, "lresizeform").value_or(false) || f->number(ui::Prop::BorderStyle) != 3)
            continue;
        // The form is made visible for the move and gets its former visibility back at the end, so
        // a hidden form stays hidden after the pass.
        bool was_visible = f->visible();
        f->set_visible(true);
        auto fw = number_of(*f, "_nOriginalWidth");
        auto fh = number_of(*f, "_nOriginalHeight");
        if (fw && fh && f->logical(ui::Prop::AutoCenter)) {
            // The size comes from the recorded values, not the present ones, so repeated passes do
            // not add up. With the main window grown from 1000 to 1500, a form designed 200 wide
            // becomes 300, and at 1000 again 200. Left and top are not scaled; AutoCenter is set
            // again after the move.
            f->move(number_of(*f, "_nOriginalLeft").value_or(0),
                    number_of(*f, "_nOriginalTop").value_or(0), *fw * cw, *fh * ch);
            f->set(ui::Prop::AutoCenter, rt::Value(true));
        }
        f->set_visible(was_visible);
    }
}

}  // namespace basedat
