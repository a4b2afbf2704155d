// Forms' Activate and Deactivate as the application's activation moves: to
// another application and back, and from one form of the application to
// another, each event once.
#include "tests/support/application_activation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace {

// Two forms write their Activate and Deactivate events to one shared log while the tests move the
// activation between them and away from the application. Setup shows both, activates A and then
// clears the log, so each test sees only the events it causes. The expected lists are exact, so an
// event that comes twice or in another order fails.
std::vector<std::string> g_log;

class LoggedForm : public ui::Form {
public:
    explicit LoggedForm(const std::string& name) { set_name(name); }

protected:
    void on_activate() override { g_log.push_back(name() + ".Activate"); }
    void on_deactivate() override { g_log.push_back(name() + ".Deactivate"); }
};

class ApplicationActivation : public ::testing::Test {
protected:
    void SetUp() override {
        a = ui::create_form<LoggedForm>("A");
        b = ui::create_form<LoggedForm>("B");
        // B is shown first and A after it, then A is activated explicitly, so the starting point
        // doesn't rest on the order of showing.
        b->show(0);
        a->show(0);
        ui_test::activate_window(a->widget());
        g_log.clear();
    }
    void TearDown() override {
        a->release();
        b->release();
    }
    std::shared_ptr<LoggedForm> a, b;
};

TEST_F(ApplicationActivation, AnotherApplicationDeactivatesTheActiveFormUntilItComesBack) {
    ui_test::leave_application();
    // A has had its Deactivate but is still the application's active form while another
    // application is in front.
    EXPECT_EQ(ui::main_window().active_form(), a.get());
    // Leaving a second time must log nothing, as A is already deactivated.
    ui_test::leave_application();
    ui_test::activate_window(a->widget());
    ui_test::leave_application();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Deactivate", "A.Activate", "A.Deactivate"}));
}

TEST_F(ApplicationActivation, AFormOfTheApplicationTakingOverDeactivatesTheOtherOnce) {
    ui_test::activate_window(b->widget());
    EXPECT_EQ(ui::main_window().active_form(), b.get());
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Deactivate", "B.Activate"}));
}

TEST_F(ApplicationActivation, ComingBackToAnotherFormDoesNotDeactivateTheLeftOneAgain) {
    ui_test::leave_application();
    // A got its Deactivate on leaving, so coming back through B adds only B's Activate.
    ui_test::activate_window(b->widget());
    EXPECT_EQ(ui::main_window().active_form(), b.get());
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Deactivate", "B.Activate"}));
}

}  // namespace
