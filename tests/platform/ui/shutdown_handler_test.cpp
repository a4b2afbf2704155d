// A request to close the main window runs the shutdown handler in its place;
// the quit goes through its hook.
#include "platform/ui/shutdown_handler.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>

#include "platform/ui/main_window.h"
#include "platform/ui/quit_service.h"
#include "platform/ui/toolkit.h"

namespace {

class ShutdownHandler : public ::testing::Test {
protected:
    void SetUp() override { ui::ensure_toolkit(); }
    void TearDown() override {
        ui::clear_shutdown_handler();
        ui::set_quit_hook(nullptr);
    }
    // Whether the main window let the close request through.
    static bool close_accepted() {
        QCloseEvent close;
        QCoreApplication::sendEvent(ui::main_window().widget(), &close);
        return close.isAccepted();
    }
};

TEST_F(ShutdownHandler, TakesTheCloseRequestInItsPlace) {
    int ran = 0;
    ui::set_shutdown_handler([&] { ++ran; });
    EXPECT_FALSE(close_accepted());
    EXPECT_EQ(ran, 1);
    ui::clear_shutdown_handler();
    EXPECT_FALSE(ui::has_shutdown_handler());
    EXPECT_FALSE(ui::run_shutdown_handler());
}

TEST_F(ShutdownHandler, TheQuitServiceAsTheHandlerQuitsThroughItsHook) {
    int quits = 0;
    ui::set_quit_hook([&] { ++quits; });
    ui::set_shutdown_handler(ui::quit_runtime);
    close_accepted();
    EXPECT_EQ(quits, 1);
}

}  // namespace
