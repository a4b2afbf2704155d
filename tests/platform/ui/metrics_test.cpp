// The screen metrics' window frames: a dialog's fixed frame beside the sizable one.
#include <gtest/gtest.h>

#include "platform/ui/metrics.h"

namespace {

TEST(ScreenMetrics, TheDialogFrameIsThinnerThanTheSizableFrame) {
    const ui::ScreenMetrics m = ui::screen_metrics();
    EXPECT_GT(m.dialog_frame_width, 0);
    EXPECT_GT(m.dialog_frame_height, 0);
    EXPECT_LT(m.dialog_frame_width, m.frame_width);
    EXPECT_LT(m.dialog_frame_height, m.frame_height);
}

}  // namespace
