// The graphical check-box style: drawn as a push button of the same caption
// and size, pressed while the value is set, and ticked by a click anywhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include "platform/ui/ui.h"
#include "tests/support/mouse_clicks.h"

namespace {

// The look of a plain push button of the box's caption and size.
QImage push_button(const ui::Object& box, bool down) {
    QPushButton button(static_cast<QCheckBox*>(box.widget())->text());
    button.setFont(box.widget()->font());
    button.resize(box.widget()->size());
    button.setCheckable(true);
    button.setChecked(down);
    button.setDown(down);
    return button.grab().toImage();
}

QImage look(const ui::Object& box) {
    return box.widget()->grab().toImage();
}

TEST(GraphicalCheckBox, IsDrawnAsAPushButtonThatStaysDownWhileTheValueIsSet) {
    auto form = ui::create_form<ui::Form>();
    auto* box = form->add_object<ui::CheckBox>("Check1");
    box->move(10, 10, 80, 23);
    EXPECT_EQ(box->get_property("Style").as_number(), 0);
    const QImage plain = look(*box);
    box->set_property("Style", rt::Value(1));
    EXPECT_EQ(box->get_property("Style").as_number(), 1);
    EXPECT_NE(look(*box), plain);
    EXPECT_EQ(look(*box), push_button(*box, false));
    box->set_value(rt::Value(1));
    EXPECT_EQ(look(*box), push_button(*box, true));
    box->set_value(rt::Value(true));
    EXPECT_EQ(look(*box), push_button(*box, true));
    box->set_value(rt::Value(0));
    EXPECT_EQ(look(*box), push_button(*box, false));
    box->set_property("Style", rt::Value(0));
    EXPECT_EQ(look(*box), plain);
    form->release();
}

TEST(GraphicalCheckBox, AClickAnywhereOnTheButtonTicksIt) {
    auto form = ui::create_form<ui::Form>();
    auto* box = form->add_object<ui::CheckBox>("Check1");
    box->move(10, 10, 80, 23);
    box->set_property("Style", rt::Value(1));
    box->set_caption("");
    form->show(0);
    ui_test::left_click(box->widget(), QPointF(70, 12));
    EXPECT_EQ(box->value().as_number(), 1);
    ui_test::left_click(box->widget(), QPointF(70, 12));
    EXPECT_EQ(box->value().as_number(), 0);
    form->release();
}

}  // namespace
