// The main of the test programs over the UI layer: an exception that reaches
// an event barrier unexpected fails the running test.
#include <gtest/gtest.h>

#include "platform/ui/event_dispatch.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ui::set_internal_error_hook([](const std::string& what) {
        ADD_FAILURE() << "Unexpected exception in an event: " << what;
    });
    return RUN_ALL_TESTS();
}
