// The framework command button and container: their defaults and their
// setters, which only store unless a subclass couples sizes or states there.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// Each test gets a new empty form and adds its own controls to it; TearDown releases the form
// together with them.
class CommandButtons : public ::testing::Test {
protected:
    void SetUp() override { form = ui::create_form<test_forms::PlainForm>("frmButtons"); }
    void TearDown() override { form->release(); }
    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
};

TEST_F(CommandButtons, Defaults) {
    auto* button = form->add_object<basedat::jcommandbutton>("Jcommandbutton1");
    EXPECT_EQ(button->caption(), "Command1");
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(button->get_property("lCancel").as_logical());
    auto* box = form->add_object<basedat::jcontainer>("Jcontainer1");
    EXPECT_EQ(box->get_property("BorderWidth").as_number(), 0);
}

// The plain button shows that size and enabled state are stored as given. The subclass shows that
// set_height passes through height_assign, where a value can be changed before it is stored.
TEST_F(CommandButtons, TheSettersStoreAndAreOverridePoints) {
    class Coupled : public basedat::jcommandbutton {
    public:
        std::vector<double> heights;
        // Records the value asked for and stores twice that: set_height(20) leaves 20 in heights
        // and 40 as the height. The single entry also shows that the base setter does not come
        // back through the override.
        void height_assign(const rt::Value& vNewVal) override {
            heights.push_back(vNewVal.as_number());
            jcommandbutton::height_assign(rt::Value(vNewVal.as_number() * 2));
        }
    };
    auto* plain = form->add_object<basedat::jcommandbutton>("Jcommandbutton1");
    plain->set_height(30);
    EXPECT_EQ(plain->height(), 30);
    plain->SetEnabled(false);
    EXPECT_FALSE(plain->enabled());
    plain->set_enabled(true);
    EXPECT_TRUE(plain->enabled());

    auto* coupled = form->add_object<Coupled>("Jcommandbutton2");
    coupled->set_height(20);
    EXPECT_EQ(coupled->height(), 40);
    EXPECT_EQ(coupled->heights, std::vector<double>{20});
}

TEST_F(CommandButtons, TheContainersSettersStore) {
    class Laid : public basedat::jcontainer {
    public:
        // Only width_assign is overridden, so this must be 1 after set_width(150), and
        // set_height(80) must not add to it.
        int widths = 0;
        void width_assign(const rt::Value& tWidth) override {
            ++widths;
            jcontainer::width_assign(tWidth);
        }
    };
    auto* box = form->add_object<Laid>("Jcontainer1");
    box->set_width(150);
    box->set_height(80);
    EXPECT_EQ(box->width(), 150);
    EXPECT_EQ(box->height(), 80);
    EXPECT_EQ(box->widths, 1);
}

}  // namespace
