// The progress form: its settings and title, its place in the top-level form,
// and the global variable othermometer across two forms and a release.
#include "class/basedat/jfrmthermometer.h"

#include <gtest/gtest.h>

#include <memory>

#include "class/basedat/jformtoplevel.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::jfrmthermometer;

// Creating a jfrmthermometer puts it into the global variable othermometer, which outlives a test.
// TearDown therefore drops the variable, so that the next test does not start with an old form in
// it.
class Jfrmthermometer : public ::testing::Test {
protected:
    void TearDown() override { rt::variables().release("othermometer"); }

    // Gives nullptr for a missing variable, a null value and an object that is no form alike. The
    // pointer does not keep the form alive, so use it for comparisons only.
    static ui::Form* global() {
        std::optional<rt::Value> v = rt::variables().get("othermometer");
        if (!v || v->is_null()) return nullptr;
        return dynamic_cast<ui::Form*>(v->as_object().get());
    }
    // As a fixture member it is there for the whole test body, including the creation and release
    // of the forms.
    ui::GTestResponder responder;
};

TEST_F(Jfrmthermometer, IsABorderlessModelessFormOnTop) {
    auto form = ui::create_form<jfrmthermometer>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->number(ui::Prop::ShowWindow), 1);
    EXPECT_EQ(form->caption(), "");
    EXPECT_EQ(form->number(ui::Prop::TitleBar), 0);
    EXPECT_EQ(form->number(ui::Prop::WindowType), 0);
    EXPECT_EQ(form->number(ui::Prop::WindowState), 0);
    EXPECT_TRUE(form->logical(ui::Prop::AlwaysOnTop));
    EXPECT_FALSE(form->get_property("lresizeform").as_logical());
    EXPECT_FALSE(form->get_property("lresizefont").as_logical());
    EXPECT_EQ(form->get_property("nresizetype").as_number(), 2);
    EXPECT_EQ(form->Jshape1->number(ui::Prop::BackStyle), 0);
    std::vector<std::string> members;
    // The names are compared as a list, so their order counts as well as their presence.
    for (const auto& m : form->objects()) members.push_back(m->name());
    EXPECT_EQ(members,
              (std::vector<std::string>{"Jresizer", "Jshape1", "Jshape2", "Text", "Jlabel1"}));
    form->show();
    EXPECT_TRUE(form->widget()->isVisible());
    EXPECT_FALSE(form->is_modal_running());
    EXPECT_TRUE(form->widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form->widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form->release();
}

TEST_F(Jfrmthermometer, ShowsItsTitleOrTest) {
    struct Case {
        const char* title;
        const char* shown;
    };
    // A title given to the constructor is shown as it is; the empty one is replaced by Test.
    // Either way the form starts at zero, with no width in Jshape2 and 0% in Jlabel1.
    for (const Case& c : {Case{"Kopiere Tabelle", "Kopiere Tabelle"}, Case{"", "Test"}}) {
        auto form = ui::create_form<jfrmthermometer>(c.title);
        EXPECT_EQ(form->Text->caption(), c.shown);
        EXPECT_EQ(form->Jshape2->width(), 0);
        EXPECT_EQ(form->Jlabel1->caption(), "0%");
        form->release();
    }
}

TEST_F(Jfrmthermometer, OpensInTheActiveTopLevelForm) {
    auto outer = ui::create_form<basedat::jformtoplevel>();
    // The outer form must be shown before the inner one is created and shown, so that it is the
    // active form the inner one opens in.
    outer->show();
    auto form = ui::create_form<jfrmthermometer>();
    form->show();
    EXPECT_EQ(form->top_level_form(), outer.get());
    form->release();
    outer->release();
}

TEST_F(Jfrmthermometer, TheGlobalHoldsTheFormMadeLast) {
    auto first = ui::create_form<jfrmthermometer>();
    // No show() is needed: creation alone sets the variable.
    EXPECT_EQ(global(), first.get());
    auto second = ui::create_form<jfrmthermometer>();
    EXPECT_EQ(global(), second.get());
    // Still held here, so still open.
    EXPECT_FALSE(first->released());
    first->release();
    second->release();
}

TEST_F(Jfrmthermometer, AFormNothingElseHoldsClosesWhenANewOneTakesTheGlobal) {
    // The temporary shared pointer is gone at the end of this statement, so from here on only the
    // global variable keeps the first form alive.
    std::weak_ptr<jfrmthermometer> first = ui::create_form<jfrmthermometer>();
    ASSERT_FALSE(first.expired());
    EXPECT_FALSE(first.lock()->released());
    auto second = ui::create_form<jfrmthermometer>();
    // Both outcomes count as closed. If the object is already gone, the first half is true and
    // lock() is not dereferenced.
    EXPECT_TRUE(first.expired() || first.lock()->released());
    EXPECT_EQ(global(), second.get());
    second->release();
}

TEST_F(Jfrmthermometer, ReleaseClosesTheFormAndLeavesNoVariable) {
    auto form = ui::create_form<jfrmthermometer>();
    auto helper = std::make_shared<ui::Custom>();
    // The property is a probe: it holds an object that the base class's destroy steps would clear,
    // and the last check reads it to see whether they ran.
    form->add_property("ohelper", rt::Value(rt::ObjectRef(helper)));
    form->show();
    form->release();
    EXPECT_TRUE(form->released());
    // The variable has to be gone altogether, not merely null, although this test still holds the
    // form.
    EXPECT_FALSE(rt::variables().exists("othermometer"));
    form->update(50);  // code that still holds the form draws nothing
    EXPECT_TRUE(responder.seen().empty());
    // The form base class's destroy steps, which clear such properties, did not run.
    EXPECT_FALSE(form->get_property("ohelper").is_null());
}

}  // namespace
