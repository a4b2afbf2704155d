// The flat picture button and its picture.
#include "class/calendar/calxpbutton.h"

#include "platform/ui/shapes.h"

namespace calendar {
namespace {

constexpr int kTransparent = 0;
constexpr int kOpaque = 1;

// The button's picture: the mouse's coming and going is the button's. A click
// on the picture reaches the button beneath it from the toolkit already.
class calxpbutton_image : public calimage {
public:
    explicit calxpbutton_image(calxpbutton& button) : button_(button) {
        declare_code({"MouseEnter", "MouseLeave"});
    }

protected:
    void on_mouse_enter() override { button_.mouse_enter(); }
    void on_mouse_leave() override { button_.mouse_leave(); }

private:
    calxpbutton& button_;
};

}  // namespace

calxpbutton::calxpbutton() {
    add_class("calxpbutton");
    move(0, 0, 20, 20);
    set(ui::Prop::BorderWidth, rt::Value(0));
    add_property(ui::Prop::BackStyle.name(), rt::Value(kTransparent));
    image_ = add_object<calxpbutton_image>("Calimage1", *this);
    image_->move(2, 2, 16, 16);
    image_->set(ui::Prop::Picture, rt::Value("..\\bmps\\previous.bmp"));
    declare_code({"MouseEnter", "MouseLeave"});
}

void calxpbutton::on_mouse_enter() {
    if (ui::Object* owner = parent(); owner && owner->has_property("highlightcolor"))
        set(ui::Prop::BackColor, owner->get_property("highlightcolor"));
    set_property(ui::Prop::BackStyle.name(), rt::Value(kOpaque));
    set(ui::Prop::BorderWidth, rt::Value(1));
}

void calxpbutton::on_mouse_leave() {
    set_property(ui::Prop::BackStyle.name(), rt::Value(kTransparent));
    set(ui::Prop::BorderWidth, rt::Value(0));
}

}  // namespace calendar
