// The mouse coming over an object and leaving it: MouseEnter and MouseLeave
// of the object whose widget it is, and of no other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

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

void send(QWidget* widget, bool enter) {
    if (enter) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
}

TEST(MouseEnter, TheObjectUnderTheMouseSeesItComeAndGo) {
    seen.clear();
    auto form = ui::create_form<HoverForm>();
    send(form->box->widget(), true);
    send(form->picture->widget(), true);
    send(form->picture->widget(), false);
    send(form->box->widget(), false);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Box1", "enter Image1", "leave Image1",
                                              "leave Box1"}));
    form->release();
}

}  // namespace
