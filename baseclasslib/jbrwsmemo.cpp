// The memo window's settings, its edit box and the two keys that end it.
#include "baseclasslib/jbrwsmemo.h"

#include "platform/ui/binding.h"
#include "platform/ui/text_box.h"

namespace baseclasslib {

namespace {

// Opens a window with one edit box bound to a memo field. The constructor keeps the control
// source, on_init binds the box to it and loads the text, and the box's key handler either drops
// or stores the text before it releases the form.
constexpr int kEscape = 27;
constexpr int kStoreAndClose = 23;  // Ctrl+W
constexpr int kRelativeToScreen = 2;

class MemoEdit : public ui::EditBox {
protected:
    // Takes the whole form before the form's Init, which the resizer records.
    bool on_init() override {
        if (ui::Object* form = parent()) move(0, 0, form->width(), form->height());
        return ui::EditBox::on_init();
    }

    void on_key_press(int code, int shift) override {
        if (code == kEscape) {
            no_default();
            form()->release();
            return;
        }
        if (code == kStoreAndClose) {
            no_default();
            const std::string source = text(ui::Prop::ControlSource);
            // A failed write returns before the release, so the window stays open and the typed
            // text is still there.
            if (!ui::write_source(*this, source, value())) return;
            form()->release();
            return;
        }
        ui::EditBox::on_key_press(code, shift);
    }
};

// A missing or non-text argument becomes an empty string instead of an error.
std::string first_text(const rt::Arguments& args) {
    return args.passed(0) && args[0].is_text() ? args[0].as_text() : std::string();
}

}  // namespace

jbrwsmemo::jbrwsmemo(std::string controlsource) : controlsource_(std::move(controlsource)) {
    add_class(kClassName);
    set_name("frmMemo");
    set_caption("MemoForm");
    set(ui::Prop::Icon, rt::Value("..\\bmps\\Paper018.ico"));
    move(0, 0, 800, 600);
    set(ui::Prop::AutoCenter, rt::Value(true));
    set(ui::Prop::WindowState, rt::Value(0));
    set(ui::Prop::ControlBox, rt::Value(true));
    set_property("nresizetype", rt::Value(kRelativeToScreen));
    add_property("p_controlsource", rt::Value(""));
    // Added after the form has its 800 by 600, because the box takes its size from the form.
    edit1_ = add_object<MemoEdit>("edit1");
}

jbrwsmemo::jbrwsmemo(rt::Arguments& args) : jbrwsmemo(first_text(args)) {}

bool jbrwsmemo::on_init() {
    set_property("p_controlsource", rt::Value(controlsource_));
    set_caption(controlsource_);
    edit1_->set(ui::Prop::ControlSource, rt::Value(controlsource_));
    // Loads the field's text through the source just set, so it has to follow that line; the base
    // Init runs last, on the finished window.
    edit1_->refresh();
    return jform::on_init();
}

}  // namespace baseclasslib
