// jcblist: a drop-down list whose bound text missing from the entries is
// never added to them.
#include <gtest/gtest.h>

#include <memory>

#include "class/basedat/basedat.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// Sets up the case in which an addition would be most likely: the bound text "Kirsche" is not
// among the entries "Apfel" and "Birne", and laddnewitem is true. The tests can then show that the
// class still leaves both its array and its list alone.
class ListForm : public test_forms::PlainForm {
public:
    ListForm() : PlainForm("frmList") {
        add_property("cwert", rt::Value("Kirsche"));
        first = add_object<ui::TextBox>("txtFirst");
        first->move(10, 10, 100, 22);
        box = add_object<basedat::jcblist>("cboFruit");
        box->move(10, 40, 120, 24);
        auto a = std::make_shared<rt::Array>(2, 1);
        a->at(1, 1) = rt::Value("Apfel");
        a->at(2, 1) = rt::Value("Birne");
        box->set_property("aItems", rt::Value(a));
        box->set_property("laddnewitem", rt::Value(true));
        box->set(ui::Prop::ControlSource, rt::Value("Thisform.cwert"));
    }
    ui::TextBox* first;
    basedat::jcblist* box;
};

TEST(Jcblist, IsADropDownListOfTheComboBoxClass) {
    ui::GTestResponder responder;
    basedat::jcblist box;
    EXPECT_EQ(box.number(ui::Prop::Style), 2);
    EXPECT_EQ(box.class_chain().front(), "jcblist");
    EXPECT_EQ(box.text(ui::Prop::RowSource), "This.aItems");
}

TEST(Jcblist, AMissingBoundTextIsNotAddedAtInitNorOnLeaving) {
    ui::GTestResponder responder;
    auto form = ui::create_form<ListForm>();
    ASSERT_TRUE(form);
    form->show(0);
    // Init is the first occasion for an addition. Array and list are both checked, as either could
    // grow without the other.
    EXPECT_EQ(form->box->get_property("aItems").as_array()->rows(), 2u);
    EXPECT_EQ(form->box->list_count(), 2);
    // Starting from the text box, the next step really enters the list, and moving back leaves it,
    // which is the second occasion for an addition.
    form->move_focus(form->first, ui::FocusCause::Code);
    ASSERT_TRUE(form->focus_next(false));
    ASSERT_EQ(form->active_control(), form->box);
    EXPECT_TRUE(form->move_focus(form->first, ui::FocusCause::Code));
    EXPECT_EQ(form->box->get_property("aItems").as_array()->rows(), 2u);
    EXPECT_EQ(form->box->list_count(), 2);
    form->release();
}

}  // namespace
