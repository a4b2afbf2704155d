// The framework's page classes in jpageframen, and gOptionbutton: its
// settings and the group value it keeps when the user enters it.
#include "baseclasslib/gpage.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "baseclasslib/goptionbutton.h"
#include "class/basedat/basedat.h"
#include "platform/ui/ui.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/typing.h"

namespace {

// Counts its refreshes, so a test can tell how often the page it stands on refreshed its controls.
class CountedLabel : public ui::Label {
public:
    int refreshes = 0;

protected:
    void on_refresh() override { ++refreshes; }
};

class FrameworkPages : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the frame is added, because the frame already has its two pages then,
        // without a test adding them, and they are expected to be of the framework's class.
        baseclasslib::define_page_classes();
        form = ui::create_form<ui::Form>();
        frame = form->add_object<basedat::jpageframen>("Pageframe1");
    }
    // The frame is a plain pointer to an object of this form and must not be used after the
    // release.
    void TearDown() override { form->release(); }

    std::shared_ptr<ui::Form> form;
    basedat::jpageframen* frame = nullptr;
};

TEST_F(FrameworkPages, ANewFrameShowsTwoBoldgPAGEsCaptionedPageTheFirstInFront) {
    auto pages = frame->pages();
    ASSERT_EQ(pages.size(), 2u);
    for (ui::Object* page : pages) {
        EXPECT_EQ(page->class_chain()[0], "gpage");
        EXPECT_EQ(page->caption(), "Page");
        EXPECT_TRUE(page->logical(ui::Prop::FontBold));
        EXPECT_EQ(page->get_property("nactivate").as_number(), 1);
    }
    EXPECT_EQ(frame->class_chain()[0], "jpageframen");
    EXPECT_EQ(frame->number(ui::Prop::ActivePage), 1);
    EXPECT_EQ(frame->number(ui::Prop::TabStyle), 1);
    EXPECT_FALSE(frame->tab_stop());
    EXPECT_EQ(frame->get_property("nactivate").as_number(), 1);
    EXPECT_EQ(frame->get_property("nresizeart").as_number(), 7);
    EXPECT_EQ(frame->get_property("cshortcutmenuname").as_text(), "shortcut");
    EXPECT_TRUE(frame->get_property("ohook").is_null());
}

TEST_F(FrameworkPages, BringingAPageForwardRefreshesItsControlsEveryTime) {
    auto* first = frame->pages()[0]->add_object<CountedLabel>("lblFirst");
    auto* second = frame->pages()[1]->add_object<CountedLabel>("lblSecond");
    // Page 1 is in front at the start, so each of the three values is a real change: page 2 comes
    // forward twice and page 1 once.
    for (int page : {2, 1, 2}) frame->set(ui::Prop::ActivePage, rt::Value(page));
    EXPECT_EQ(second->refreshes, 2);
    // The 1 also shows that standing in front from the start was not counted as coming forward.
    EXPECT_EQ(first->refreshes, 1);
}

// PAGE is the same page under the toolkit's kind name; what reads kinds sees
// a page.
TEST(PAGEClass, IsAgPAGEUnderTheToolkitsName) {
    auto form = ui::create_form<ui::Form>();
    auto* frame = form->add_object<ui::PageFrame>("Pageframe1");
    auto* page = frame->add_object<baseclasslib::PAGE>("Page1");
    auto* label = page->add_object<CountedLabel>("lblOnly");
    // Gives the frame a second page to change to, so that the first one can leave the front and
    // come back.
    frame->add_object<baseclasslib::PAGE>("Page2");
    // The class bears the same name as its base, so the name stands in the chain twice.
    EXPECT_EQ(page->class_chain(), (std::vector<std::string>{"page", "page"}));
    EXPECT_EQ(page->base_kind(), ui::BaseKind::Page);
    EXPECT_EQ(frame->pages().size(), 2u);
    EXPECT_EQ(page->caption(), "Page");
    EXPECT_TRUE(page->logical(ui::Prop::FontBold));
    // The label is on page 1: leaving that page refreshes nothing there, and coming back refreshes
    // it once.
    frame->set(ui::Prop::ActivePage, rt::Value(2));
    frame->set(ui::Prop::ActivePage, rt::Value(1));
    EXPECT_EQ(label->refreshes, 1);
    form->release();
}

TEST(GOptionbutton, CarriesTheFrameworksSettings) {
    auto form = ui::create_form<ui::Form>();
    auto* group = form->add_object<ui::OptionGroup>("Optiongroup1");
    auto* button = group->add_object<baseclasslib::gOptionbutton>("Option1");
    EXPECT_EQ(button->class_chain()[0], "goptionbutton");
    EXPECT_EQ(button->caption(), "Option");
    EXPECT_TRUE(button->logical(ui::Prop::AutoSize));
    EXPECT_EQ(button->get_property("BackStyle").as_number(), 0);
    EXPECT_EQ(button->get_property("nactivate").as_number(), 1);
    EXPECT_EQ(button->get_property("nresizeart").as_number(), 7);
    // The sum puts one colour part in each byte: 226 lowest, 226 in the middle and 225 highest,
    // 14803682 in all.
    EXPECT_EQ(button->number(ui::Prop::DisabledBackColor), 226 + 256 * 226 + 65536 * 225);
    EXPECT_EQ(button->number(ui::Prop::DisabledForeColor), 65536);
    form->release();
}

// A joptiongroup of two gOptionbuttons at value 2, and a text box that has
// the focus first.
class EnteringTheGroup : public ::testing::Test {
protected:
    void SetUp() override {
        form = ui::create_form<ui::Form>();
        text = form->add_object<basedat::jtextbox>("txtBefore");
        text->set(ui::Prop::TabIndex, rt::Value(1));
        group = form->add_object<basedat::joptiongroup>("Optiongroup1");
        // Starts the group with no buttons of its own, so the two added below are the first and
        // the second and value 2 means Option2.
        group->set(ui::Prop::ButtonCount, rt::Value(0));
        group->move(0, 40, 200, 80);
        group->set(ui::Prop::TabIndex, rt::Value(2));
        for (int n = 1; n <= 2; ++n) {
            auto* b = group->add_object<baseclasslib::gOptionbutton>("Option" + std::to_string(n));
            // The first button covers 5 to 30 from the top and the second 32 to 57, so they do not
            // overlap and both fit into the group's height of 80.
            b->move(5, 5 + 27.0 * (n - 1), 84, 25);
        }
        group->set_value(rt::Value(2));
        form->show(0);
        form->widget()->activateWindow();
        // The focus changes that the tests rely on need an active window; a failure here ends the
        // test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->widget()));
        ASSERT_TRUE(text->set_focus());
        // Set last, after the value and the focus, so nothing in the setup can overwrite it. As 0
        // is the value of neither button, a 2 found later was stored when the group was entered.
        group->set_property("xoldvalue", rt::Value(0));
    }
    void TearDown() override { form->release(); }

    ui::GTestResponder responder;
    std::shared_ptr<ui::Form> form;
    ui::Object* text = nullptr;
    basedat::joptiongroup* group = nullptr;
};

// The click both enters the group and changes its value from 2 to 1. The old value has to be taken
// between the two steps; taken afterwards it would be 1.
TEST_F(EnteringTheGroup, ByMouseKeepsTheValueBeforeTheClickChangesIt) {
    QWidget* first = group->buttons()[0]->widget();
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, first->height() / 2));
    EXPECT_EQ(form->active_control(), group->buttons()[0]);
    EXPECT_EQ(group->value().as_number(), 1);
    EXPECT_EQ(group->get_property("xoldvalue").as_number(), 2);
}

TEST_F(EnteringTheGroup, ByKeyboardKeepsTheValueItMeets) {
    typing::send_key(*text, Qt::Key_Tab, "\t");
    // Asks for the parent, since the test does not depend on which of the two buttons gets the
    // focus.
    ASSERT_EQ(form->active_control()->parent(), group);
    EXPECT_EQ(group->get_property("xoldvalue").as_number(), 2);
    // A change of value while the focus stays in the group must leave the kept value alone.
    group->set_value(rt::Value(1));
    EXPECT_EQ(group->get_property("xoldvalue").as_number(), 2);
}

}  // namespace
