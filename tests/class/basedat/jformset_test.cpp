// The form set with its framework form, and the top-level form.
#include "class/basedat/jformset.h"

#include <gtest/gtest.h>

#include "class/basedat/jformtoplevel.h"
#include "platform/ui/ui.h"

namespace {

// The set hands out its form in three ways, by Jform1(), by forms() and by find() with a dotted
// path, and these must agree on the same objects. linitdone is read before show(), so creating the
// set alone has to run the form's Init.
TEST(Jformset, ShowsJform1WithItsResizer) {
    auto set = ui::create_form_set<basedat::jformset>();
    ASSERT_TRUE(set);
    basedat::jform* form = set->Jform1();
    ASSERT_NE(form, nullptr);
    auto held = form->shared_from_this();  // the form outlives the set's release here
    EXPECT_EQ(set->forms(), std::vector<ui::Form*>{form});
    EXPECT_NE(dynamic_cast<basedat::jresizer*>(set->find("Jform1.Jresizer")), nullptr);
    EXPECT_EQ(form->Jresizer(), set->find("Jform1.Jresizer"));
    EXPECT_TRUE(form->get_property("linitdone").as_logical());
    set->show();
    EXPECT_TRUE(form->widget()->isVisible());
    set->release();
    EXPECT_TRUE(form->released());
}

// The main window is made visible first, so a hidden main window cannot be why in_main_window() is
// false.
TEST(Jformtoplevel, IsAWindowOfItsOwnOnTheDesktop) {
    ui::MainWindow& screen = ui::main_window();
    screen.set_visible(true);
    auto form = ui::create_form<basedat::jformtoplevel>();
    EXPECT_EQ(form->number(ui::Prop::ShowWindow), 2);
    form->show();
    EXPECT_FALSE(form->in_main_window());
    form->release();
    screen.set_visible(false);
}

}  // namespace
