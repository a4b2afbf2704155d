// The object under the mouse pointer: the innermost control of a shown form
// whose widget the pointer is over, its container over the container's free
// area, and none off every form.
#include "platform/ui/mouse_object.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPoint>
#include <QWidget>

#include "platform/ui/ui.h"

namespace {

class PointerForm : public ui::Form {
public:
    PointerForm() {
        set_name("frmPointer");
        set(ui::Prop::AutoCenter, rt::Value(false));
        move(40, 40, 400, 300);
        panel = add_object<ui::Container>("Panel");
        panel->move(10, 10, 200, 150);
        button = panel->add_object<ui::CommandButton>("Cancel");
        button->move(20, 20, 80, 25);
        box = add_object<ui::CheckBox>("Check");
        box->move(250, 200, 80, 20);
    }
    ui::Container* panel;
    ui::CommandButton* button;
    ui::CheckBox* box;
};

void point_at(const ui::Object& o, QPoint inside) {
    QCursor::setPos(o.widget()->mapToGlobal(inside));
}

TEST(MouseObject, TheInnermostObjectUnderThePointer) {
    auto form = ui::create_form<PointerForm>();
    form->show(0);
    point_at(*form->button, QPoint(5, 5));
    EXPECT_EQ(ui::object_under_mouse(), form->button);
    point_at(*form->panel, QPoint(150, 120));
    EXPECT_EQ(ui::object_under_mouse(), form->panel);
    point_at(*form->box, QPoint(3, 3));
    EXPECT_EQ(ui::object_under_mouse(), form->box);
    point_at(*form, QPoint(380, 20));
    EXPECT_EQ(ui::object_under_mouse(), form.get());
    QCursor::setPos(form->widget()->mapToGlobal(QPoint(-30, -30)));
    EXPECT_NE(ui::object_under_mouse(), form.get());
    form->release();
}

}  // namespace
