// The mouse coming over an object and leaving it: MouseEnter and MouseLeave
// of the object whose widget it is, and of no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/support/hover.h"

namespace {

std::vector<std::string> seen;

template <class Base>
class Noting : public Base {
protected:
    void on_mouse_enter() override { seen.push_back("enter " + this->name()); }
    void on_mouse_leave() override { seen.push_back("leave " + this->name()); }
};

class HoverForm : public ui::Form {
public:
    HoverForm() {
        box = add_object<Noting<ui::Container>>("Box1");
        picture = box->add_object<Noting<ui::Image>>("Image1");
    }
    ui::Object* box;
    ui::Object* picture;
};

TEST(MouseEnter, TheObjectUnderTheMouseSeesItComeAndGo) {
    seen.clear();
    auto form = ui::create_form<HoverForm>();
    ui_test::hover(form->box->widget(), true);
    ui_test::hover(form->picture->widget(), true);
    ui_test::hover(form->picture->widget(), false);
    ui_test::hover(form->box->widget(), false);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Box1", "enter Image1", "leave Image1",
                                              "leave Box1"}));
    form->release();
}

}  // namespace
