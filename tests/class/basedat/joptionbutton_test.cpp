// The framework option button: on taking the focus it keeps its group's value
// in the group's xoldvalue.
#include <gtest/gtest.h>

#include <memory>

#include "class/basedat/basedat.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// Two buttons of one group take the focus in turn, and each time xoldvalue must hold the value the
// group had at that moment.
TEST(Joptionbutton, FocusKeepsTheGroupsValue) {
    ui::GTestResponder responder;
    auto form = ui::create_form<test_forms::PlainForm>("frmOption");
    auto* group = form->add_object<ui::OptionGroup>("Optiongroup1");
    // The toolkit's group gets the property here with 0, so the 2 and the 1 read later must have
    // come from the buttons.
    group->add_property("xoldvalue", rt::Value(0));
    auto* first = group->add_object<basedat::joptionbutton>("joptionbutton1");
    auto* second = group->add_object<basedat::joptionbutton>("joptionbutton2");
    EXPECT_EQ(first->caption(), "Option1");
    group->set_value(rt::Value(2));
    ASSERT_TRUE(first->set_focus());
    EXPECT_EQ(group->get_property("xoldvalue").as_number(), 2);
    group->set_value(rt::Value(1));
    ASSERT_TRUE(second->set_focus());
    EXPECT_EQ(group->get_property("xoldvalue").as_number(), 1);
    form->release();
}

}  // namespace
