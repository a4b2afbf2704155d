// The graphical option-button style: drawn as a push button showing its
// Picture, down and showing its DownPicture while it is chosen, and chosen
// by a click anywhere on it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPushButton>

#include "platform/ui/qt_glue.h"
#include "platform/ui/ui.h"
#include "tests/support/mouse_clicks.h"

namespace {

const char* const kUp = "..\\bmps\\buttonyeshell.bmp";
const char* const kDown = "..\\bmps\\buttonyes.bmp";

// The look of a plain push button of the button's size showing the picture.
QImage push_button(const ui::Object& b, const char* picture, bool down) {
    // Builds the expected picture from a real push button, so the comparison follows whatever
    // widget style the test runs under.
    QPushButton button;
    // Font and size are copied because the two images are compared pixel by pixel.
    button.setFont(b.widget()->font());
    button.resize(b.widget()->size());
    QIcon icon(ui::picture_path(picture));
    button.setIcon(icon);
    // Leaves 3 pixels on each side: a 40 by 40 button gives the icon at most 34 by 34, and
    // actualSize() never enlarges a smaller picture.
    button.setIconSize(icon.actualSize(button.size().shrunkBy(QMargins(3, 3, 3, 3))));
    // Must precede setChecked(), which a button that is not checkable ignores.
    button.setCheckable(true);
    button.setChecked(down);
    button.setDown(down);
    return button.grab().toImage();
}

QImage look(const ui::Object& b) {
    return b.widget()->grab().toImage();
}

// Two graphical option buttons in one group, ready for each test. The members are initialised in
// the order declared, so the form must stay above the group that is added to it.
struct Graphical {
    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    ui::OptionGroup* group = form->add_object<ui::OptionGroup>("Optiongroup1");
    ui::Object* first = nullptr;
    ui::Object* second = nullptr;
    Graphical() {
        group->move(10, 10, 120, 80);
        // Setting the count creates the buttons, so it has to come before buttons() is indexed.
        group->set(ui::Prop::ButtonCount, rt::Value(2));
        first = group->buttons()[0];
        second = group->buttons()[1];
        for (ui::Object* b : group->buttons()) {
            b->set_caption("");
            b->set_property("Style", rt::Value(1));
            b->set_property("Picture", rt::Value(kUp));
            b->set_property("DownPicture", rt::Value(kDown));
            b->set_width(40);
            b->set_height(40);
        }
    }
    // Runs also when an ASSERT leaves the test early.
    ~Graphical() { form->release(); }
};

TEST(GraphicalOptionButton, ShowsItsPictureAndWhileChosenItsDownPicture) {
    Graphical g;
    // If the picture could not be loaded, both sides of the later comparisons would be blank and
    // agree for no reason.
    ASSERT_FALSE(QIcon(ui::picture_path(kUp)).pixmap(32).isNull());
    // The two pictures must look different, or the checks below could not tell which one is shown.
    EXPECT_NE(push_button(*g.first, kUp, false), push_button(*g.first, kDown, false));
    EXPECT_EQ(look(*g.first), push_button(*g.first, kUp, false));
    // The group's value is the number of the chosen button, counted from 1.
    g.group->set_value(rt::Value(1));
    EXPECT_EQ(look(*g.first), push_button(*g.first, kDown, true));
    EXPECT_EQ(look(*g.second), push_button(*g.second, kUp, false));
    g.group->set_value(rt::Value(2));
    EXPECT_EQ(look(*g.first), push_button(*g.first, kUp, false));
    EXPECT_EQ(look(*g.second), push_button(*g.second, kDown, true));
    // With no DownPicture the chosen button falls back to its Picture but is still drawn down.
    g.second->set_property("DownPicture", rt::Value(""));
    EXPECT_EQ(look(*g.second), push_button(*g.second, kUp, true));
}

TEST(GraphicalOptionButton, AClickAnywhereChoosesItAndNotTheOther) {
    Graphical g;
    g.form->show(0);
    // Close to the lower right corner of the 40 by 40 button; the next click is close to the lower
    // left one.
    ui_test::left_click(g.second->widget(), QPointF(36, 36));
    EXPECT_EQ(g.group->value().as_number(), 2);
    ui_test::left_click(g.first->widget(), QPointF(2, 36));
    EXPECT_EQ(g.group->value().as_number(), 1);
    EXPECT_TRUE(static_cast<QAbstractButton*>(g.first->widget())->isChecked());
    EXPECT_FALSE(static_cast<QAbstractButton*>(g.second->widget())->isChecked());
}

}  // namespace
