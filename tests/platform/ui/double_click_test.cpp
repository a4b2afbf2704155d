// The application's double-click interval: read and set in seconds, and the
// one the toolkit's own double-click detection reads.
#include "platform/ui/double_click.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

namespace {

TEST(DoubleClickInterval, IsSetInSecondsForTheToolkitsDetection) {
    const double before = ui::double_click_interval();
    for (double seconds : {1.0, 0.5, 0.25}) {
        ui::set_double_click_interval(seconds);
        EXPECT_DOUBLE_EQ(ui::double_click_interval(), seconds);
        EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), int(seconds * 1000));
    }
    ui::set_double_click_interval(before);
}

}  // namespace
