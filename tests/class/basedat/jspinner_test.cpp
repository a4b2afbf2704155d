// The spinner: the empty marking as it spins, the edit menu's Select All,
// entry values typed and set back, and the key and arrow limits.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/typing.h"

namespace {

constexpr double kMarked = 12171775;  // red 255, green 185, blue 185
// Red 255, green 255, blue 128. It differs from kMarked, so a repaint in either direction can be
// seen.
constexpr double kOwnColour = 8454143;

// Holds one spinner and a text box that takes the focus away from it. SetUp leaves the form
// unshown; tests that need the focus show it themselves.
class JspinnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = ui::create_form<test_forms::PlainForm>("frmSpin");
        form->move(20, 20, 300, 200);
        // The colour Init captures.
        struct Coloured : basedat::jspinner {
            // The colour has to be there in the constructor: adding the object to the form runs
            // Init, and a colour set afterwards would come too late for norigcolor.
            Coloured() { set(ui::Prop::BackColor, rt::Value(kOwnColour)); }
        };
        spinner = form->add_object<Coloured>("Jspinner1");
        spinner->move(10, 10, 100, 24);
        next = form->add_object<ui::TextBox>("txtNext");
        next->move(10, 60, 100, 22);
    }
    void TearDown() override { form->release(); }

    // The cast is unchecked and relies on the spinner's widget being a QDoubleSpinBox. line() is
    // the edit field inside that box, where the selection lives.
    QDoubleSpinBox& box() const { return *static_cast<QDoubleSpinBox*>(spinner->widget()); }
    QLineEdit& line() const { return *box().findChild<QLineEdit*>(); }
    double back() const { return spinner->number(ui::Prop::BackColor); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    basedat::jspinner* spinner = nullptr;
    ui::TextBox* next = nullptr;
};

TEST_F(JspinnerTest, InitKeepsTheBackColourAndDeclaresItsSettings) {
    EXPECT_EQ(spinner->get_property("norigcolor").as_number(), kOwnColour);
    EXPECT_EQ(spinner->get_property("nemptybackcolor").as_number(), kMarked);
    EXPECT_FALSE(spinner->get_property("lmarkempty").as_logical());
    EXPECT_EQ(spinner->value().as_number(), 0);
    EXPECT_TRUE(spinner->get_property("SelectOnEntry").as_logical());
    EXPECT_EQ(spinner->get_property("ColorSource").as_number(), 0);
    EXPECT_EQ(spinner->get_property("nactivate").as_number(), 1);
    EXPECT_EQ(spinner->get_property("nresizeart").as_number(), 7);
    EXPECT_EQ(back(), kOwnColour);  // lmarkempty is off at Init
}

// Spinning by the arrows (the box's own steps) repaints at once.
TEST_F(JspinnerTest, TheMarkingFollowsTheValueAsItSpins) {
    // Each case sets the value to from, makes the given number of steps and expects the value from
    // + steps together with the colour.
    struct Case {
        const char* name;
        double from;
        int steps;
        const char* state;  // "", "ReadOnly" or "Disabled"
        bool lmarkempty;
        double colour;
    };
    // Zero alone counts as empty: 1 - 1 = 0 is marked, while 1 and -1 keep the spinner's own
    // colour. A read-only or disabled spinner is marked too, since stepBy called by code still
    // changes its value.
    const Case cases[] = {
        {"1 to 0", 1, -1, "", true, kMarked},
        {"0 to 1", 0, 1, "", true, kOwnColour},
        {"0 to -1", 0, -1, "", true, kOwnColour},
        {"read-only at 0", 1, -1, "ReadOnly", true, kMarked},
        {"disabled at 0", 1, -1, "Disabled", true, kMarked},
        {"without lmarkempty", 1, -1, "", false, kOwnColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marking is off while colour, state and start value are put back, so that nothing
        // left by the case before repaints the spinner. It goes on last, just before the step
        // under test.
        spinner->set_property("lmarkempty", rt::Value(false));
        spinner->set_property(ui::Prop::BackColor.name(), rt::Value(kOwnColour));
        spinner->set(ui::Prop::ReadOnly, rt::Value(std::string(c.state) == "ReadOnly"));
        spinner->set_enabled(std::string(c.state) != "Disabled");
        spinner->set_value(rt::Value(c.from));
        spinner->set_property("lmarkempty", rt::Value(c.lmarkempty));
        box().stepBy(c.steps);
        EXPECT_EQ(spinner->value().as_number(), c.from + c.steps);
        EXPECT_EQ(back(), c.colour);
    }
}

TEST_F(JspinnerTest, AValueSetByCodeIsMarkedAtOnce) {
    spinner->set_property("lmarkempty", rt::Value(true));
    spinner->set_value(rt::Value(3.0));
    // The event method is called by hand after each assignment. The 3 shows first that a filled
    // value keeps the own colour, so the later marking comes from the 0.
    spinner->programmatic_change();
    EXPECT_EQ(back(), kOwnColour);
    spinner->set_value(rt::Value(0.0));
    spinner->programmatic_change();
    EXPECT_EQ(back(), kMarked);
}

TEST_F(JspinnerTest, SelectAllOfTheMenuSelectsTheWholeText) {
    spinner->set_value(rt::Value(1234.0));
    form->show(0);
    ASSERT_TRUE(spinner->set_focus());
    ui::process_events();
    // Entry selects the text by itself, because SelectOnEntry is on after Init. Without this step
    // the check at the end would pass even if the menu did nothing.
    line().deselect();
    ASSERT_EQ(line().selectedText(), "");
    // The answer must be waiting before the right click opens the menu. The separator counts as a
    // bar, which makes Select All number 6.
    responder
        .expect_popup("shortcut", std::vector<std::string>{"Cu\\<t", "\\<Copy", "\\<Paste",
                                                           "Cle\\<ar", "\\-", "Se\\<lect All"})
        .answer(6);
    spinner->right_click();
    EXPECT_TRUE(responder.verify());
    EXPECT_EQ(line().selectedText(), line().text());
    EXPECT_EQ(line().text(), "1234");
}

TEST_F(JspinnerTest, ItsTextIsSelectedOnEntry) {
    spinner->set_value(rt::Value(42.0));
    form->show(0);
    // The focus starts elsewhere, so that the spinner is really entered.
    ASSERT_TRUE(next->set_focus());
    ASSERT_TRUE(spinner->set_focus());
    ui::process_events();
    EXPECT_EQ(line().selectedText(), "42");
}

TEST_F(JspinnerTest, AValueTypedAndSetBackMarksNothingARealChangeMarks) {
    spinner->set_property("lmarkchange", rt::Value(true));
    spinner->set_value(rt::Value(5.0));
    form->show(0);
    ASSERT_TRUE(next->set_focus());
    EXPECT_FALSE(form->get_property("lischanged").as_logical());
    ASSERT_TRUE(spinner->set_focus());
    // With the old text selected the key replaces it: 5 becomes 7. Otherwise the digit would join
    // the old one.
    line().selectAll();
    typing::type_keys(*spinner, "7");
    EXPECT_EQ(spinner->value().as_number(), 7);
    line().selectAll();
    typing::type_keys(*spinner, "5");
    EXPECT_EQ(spinner->value().as_number(), 5);
    // The old value stays 5 through both edits. The change is judged against it, so 5 to 7 and
    // back to 5 leaves the form unchanged even after the focus has gone.
    EXPECT_EQ(rt::canonical_text(spinner->get_property("xoldvalue")), "5");
    EXPECT_FALSE(form->get_property("lischanged").as_logical());
    ASSERT_TRUE(next->set_focus());
    EXPECT_FALSE(form->get_property("lischanged").as_logical());

    ASSERT_TRUE(spinner->set_focus());
    line().selectAll();
    // Now 8 stands against the old 5, and leaving the spinner sets lischanged on the form.
    typing::type_keys(*spinner, "8");
    ASSERT_TRUE(next->set_focus());
    EXPECT_TRUE(form->get_property("lischanged").as_logical());
}

TEST_F(JspinnerTest, TheArrowsStopAtTheirLimitsTypingAtTheKeyLimits) {
    spinner->set(ui::Prop::SpinnerLowValue, rt::Value(8.0));
    spinner->set(ui::Prop::SpinnerHighValue, rt::Value(10.0));
    spinner->set(ui::Prop::KeyboardLowValue, rt::Value(0.0));
    spinner->set(ui::Prop::KeyboardHighValue, rt::Value(12.0));
    spinner->set_value(rt::Value(9.0));
    // 9 + 5 would be 14 and stops at the arrow limit 10; from there 10 - 5 would be 5 and stops at
    // 8.
    box().stepBy(5);
    EXPECT_EQ(spinner->value().as_number(), 10);
    box().stepBy(-5);
    EXPECT_EQ(spinner->value().as_number(), 8);
    // QDoubleSpinBox holds setValue within its own range, so 20 becomes 12. That is the key limit,
    // which lies beyond the arrows' 10.
    box().setValue(20);  // as typing is held
    EXPECT_EQ(spinner->value().as_number(), 12);
}

}  // namespace
